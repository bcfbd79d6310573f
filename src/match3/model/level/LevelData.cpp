/*
 * Names the key under which an archive finds each member of a level record, from single limits up
 * to the whole level. The keys belong to the level's JSON, so a member can be renamed freely while
 * its key string must stay. DropSet also supplies two ready-made sets and draws random colours
 * from its list.
 */
#include "match3/model/level/LevelData.h"

#include "match3/model/IEnumerableExtensions.h"

namespace Match3 {

void DropSet::Fields(engine::Archive& a) {
  a("dropTypes", dropTypes);
  a("dropProbabilities", dropProbabilities);
}

// Equal weights: each colour has 10 of 50, one chance in five.
DropSet DropSet::RandomSet() {
  using enum DropType;
  return {{Color1, Color2, Color3, Color4, Color5}, {10, 10, 10, 10, 10}};
}

// Color6 is listed with weight 0, so it has no share of the total of 500. GetRandomDropTypes looks
// at dropTypes alone, and can still pick it.
DropSet DropSet::DefaultSet() {
  using enum DropType;
  return {{Color1, Color2, Color3, Color4, Color5, Color6}, {100, 100, 100, 100, 100, 0}};
}

// Shuffles a copy and keeps its front, so no entry is drawn twice and the weights play no part.
// Asking for 3 of 5 gives 3; asking for 8 gives all 5, since the size is capped at the list's
// length.
std::vector<DropType> DropSet::GetRandomDropTypes(int count) const {
  std::vector<DropType> types = dropTypes;
  IEnumerableExtensions::Shuffle(types);
  types.resize(std::min<std::size_t>(count, types.size()));
  return types;
}

void LimitItemData::Fields(engine::Archive& a) {
  a("boardLimit", boardLimit);
  a("levelLimit", levelLimit);
  a("immediateProbability", immediateProbability);
}

// The limits go into the same record as dropType. This Fields hides the base's, so the call needs
// the qualified name; without it the function would call itself.
void DropLimitItemData::Fields(engine::Archive& a) {
  a("dropType", dropType);
  LimitItemData::Fields(a);
}

void ObstacleLimitItemData::Fields(engine::Archive& a) {
  a("obstacleType", obstacleType);
  LimitItemData::Fields(a);
}

void LimitData::Fields(engine::Archive& a) {
  a("dropLimits", dropLimits);
  a("obstacleLimits", obstacleLimits);
}

void TargetData::Fields(engine::Archive& a) {
  a("type", type);
  a("goal", goal);
}

void DropData::Fields(engine::Archive& a) { a("dropType", dropType); }

void ObstacleData::Fields(engine::Archive& a) { a("obstacleType", obstacleType); }

void SpawnPatternItem::Fields(engine::Archive& a) {
  a("dropType", dropType);
  a("obstacleType", obstacleType);
}

void SpawnPatternData::Fields(engine::Archive& a) {
  a("type", type);
  a("patternItems", patternItems);
  a("isImmediateSpawnAvailable", isImmediateSpawnAvailable);
  a("isGenerator", isGenerator);
}

// The pattern is listed whether or not spawn is set, but LevelInspector checks its items only
// where it is.
void SquareData::Fields(engine::Archive& a) {
  a("x", x);
  a("y", y);
  a("squareType", squareType);
  a("drop", drop);
  a("obstacles", obstacles);
  a("spawn", spawn);
  a("exitPoint", exitPoint);
  a("disableShuffle", disableShuffle);
  a("disableJamSpread", disableJamSpread);
  a("disableIceCreamMachine", disableIceCreamMachine);
  a("spawnPattern", spawnPattern);
}

std::string SquareData::ToString() const {
  return fmt::format("[{},{}] {} {}", x, y, engine::EnumName(squareType), engine::EnumName(drop.dropType));
}

void GnomeData::Fields(engine::Archive& a) {
  a("x", x);
  a("y", y);
  a("gnomeType", gnomeType);
}

std::string GnomeData::ToString() const {
  return fmt::format("[{},{}] {}", x, y, engine::EnumName(gnomeType));
}

void BlockData::Fields(engine::Archive& a) {
  a("x", x);
  a("y", y);
  a("blockType", blockType);
  a("itemAmount", itemAmount);
  a("secondaryItemsAmount", secondaryItemsAmount);
  a("dropTypes", dropTypes);
  a("spawnPatternData", spawnPatternData);
}

// LevelInspector puts this into its messages, so it must tell the designer which block is meant.
std::string BlockData::ToString() const {
  return fmt::format("[{},{}] {}", x, y, engine::EnumName(blockType));
}

void PortalData::Fields(engine::Archive& a) {
  a("inX", inX);
  a("inY", inY);
  a("outX", outX);
  a("outY", outY);
}

// Rows count from the bottom, so the top-left corner has the larger y. Corners [2,5] and [4,4]
// make a cloth of 3 by 2.
void TableClothData::Fields(engine::Archive& a) {
  a("primaryX", primaryX);
  a("primaryY", primaryY);
  a("secondaryX", secondaryX);
  a("secondaryY", secondaryY);
  a("targetType", targetType);
  a("amount", amount);
}

// The corners run the other way from a table cloth's: start is the lower left, and both ends
// belong to the area.
void BoardAreaData::Fields(engine::Archive& a) {
  a("index", index);
  a("startX", startX);
  a("startY", startY);
  a("endX", endX);
  a("endY", endY);
  a("isSeparated", isSeparated);
}

void TutorialPositionData::Fields(engine::Archive& a) {
  a("x", x);
  a("y", y);
}

void TutorialData::Fields(engine::Archive& a) {
  a("tutorialType", tutorialType);
  a("positions", positions);
  a("primaryPosition", primaryPosition, engine::OmitAbsent);
  a("secondaryPosition", secondaryPosition, engine::OmitAbsent);
  a("arrowPosition", arrowPosition, engine::OmitAbsent);
  a("arrowAngle", arrowAngle);
  a("bubblePosition", bubblePosition, engine::OmitAbsent);
  a("bubbleTranslationKey", bubbleTranslationKey);
  a("highlightTargets", highlightTargets);
  a("highlightMoves", highlightMoves);
}

void LevelData::Fields(engine::Archive& a) {
  a("width", width);
  a("height", height);
  a("dropSet", dropSet);
  a("moveLimit", moveLimit);
  a("activateBoostersAt", activateBoostersAt);
  a("limitData", limitData);
  a("backgroundId", backgroundId);
  a("targets", targets);
  a("squares", squares);
  a("gnomes", gnomes);
  a("blocks", blocks);
  a("portals", portals);
  a("tableCloths", tableCloths);
  a("tutorials", tutorials);
  a("tutorialMaxLevel", tutorialMaxLevel);
  a("boardAreas", boardAreas);
  a("disabledBoosterTypes", disabledBoosterTypes);
}

}  // namespace Match3
