/*
 * Checks how a level is held, read and judged: board geometry, JSON and text input, the check that
 * refuses a level, weighted drops, spawn patterns and generated levels. Text and JSON both end up
 * as LevelData, which FindLevelFault then accepts or answers with a reason. The position tests
 * depend on the table that SquarePosition::Init sets up for the whole class, so Init has to run
 * before positions are made from it. Tests that draw at random seed the shared generator first,
 * which keeps their results repeatable.
 */
#include <gmock/gmock.h>

#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "match3/model/board/SquarePosition.h"
#include "match3/model/drops/DropSetModel.h"
#include "match3/model/gravity/SpawnPatternModel.h"
#include "match3/model/level/LevelFault.h"
#include "match3/model/level/LevelText.h"
#include "tools/TestLevelGenerator.h"

namespace Match3 {
namespace {

using enum DropType;
using testing::ElementsAre;
using testing::HasSubstr;

// Turns " / " into a line break so that a whole level fits in one string. The spaces are part of
// the separator, so a slash without them stays in the text. Only the level data is returned;
// difficulty and hint, which LevelText holds beside it, are dropped.
LevelData Parse(std::string_view text) {
  return LevelText::Parse(engine::ReplaceAll(std::string(text), " / ", "\n")).data;
}

TEST(SquarePositionTest, CellsOutsideTheTableAreFreeAndNeverWrap) {
  // The second argument is a margin of cells around the board. With 6 on each side of 9 columns a
  // table row holds 21 cells, so cell 0,0 has the hash (0 + 6) * 21 + (0 + 6) = 132.
  SquarePosition::Init({.width = 9, .height = 9}, 6);
  EXPECT_EQ(SquarePosition::New(0, 0).hash, 132);
  EXPECT_EQ((SquarePosition::New(2, 3) + SquarePosition::Up).hash, SquarePosition::New(2, 4).hash);
  EXPECT_EQ(SquarePosition::New(8, 8).boardIndex, 0);
  // Column 9 is just past the board but still within the margin: it has no board index, yet it is
  // a cell of the table.
  EXPECT_EQ(SquarePosition::New(9, 8).boardIndex, -1);

  // Column 21 would be column 0 of the next row.
  for (const SquarePosition far :
       {SquarePosition::New(21, 0), SquarePosition::Down * 8, SquarePosition::Up * 30}) {
    EXPECT_FALSE(SquarePosition::Contains(far.col, far.row));
    EXPECT_EQ(std::tuple(far.hash, far.boardIndex, far.Square()), std::tuple(-1, -1, nullptr));
  }
  EXPECT_EQ((SquarePosition::Up * 30).Label(), "[0,30]");
  // Two halves of opposite sign pin the conversion down: rounding halves away from zero would give
  // 3 for 2.5, and cutting off the fraction would give -1 for -1.5.
  EXPECT_EQ(SquarePosition::PosFromVector2({2.5f, -1.5f}).Label(), "[2,-2]");
  EXPECT_EQ(SquarePosition::Left.Angle(), 180);
}

TEST(SquarePositionTest, ACellBelongsToTheFirstAreaThatHoldsItAndOneAreaIsNone) {
  LevelData level = Parse("area 0,0..0,1 / grid / ? / ? / ? / ?");
  // Row 3 lies outside the only area, which covers rows 0 to 1, and still gets 0 rather than -1,
  // because a single area does not divide the board.
  EXPECT_EQ(SquarePosition::GetActiveBoardIndex(0, 3, level), 0);
  level.boardAreas.push_back({7, 0, 1, 0, 2});
  // The added area covers rows 1 to 2. Row 1 lies in both and goes to the first; row 2 gives 2,
  // the area's place in the list counted from 1, and not the 7 in its index field; row 3 lies in
  // neither and gives -1.
  for (const auto [row, index] : {std::pair(1, 1), {2, 2}, {3, -1}}) {
    EXPECT_EQ(SquarePosition::GetActiveBoardIndex(0, row, level), index);
  }
}

TEST(LevelDataTest, ReadsTheFileFormatWithItsDefaults) {
  const auto level =
      engine::FromJson<LevelData>(R"({"width":1,"height":1,"unknown":1,"disabledBoosterTypes":[4],
    "squares":[{"squareType":1,"obstacles":[{"obstacleType":103}],"spawnPattern":{"patternItems":[{"obstacleType":201}]}}],
    "limitData":{"obstacleLimits":[{"obstacleType":201,"boardLimit":2}]},
    "tutorials":[{"tutorialType":1,"primaryPosition":{"x":3}}]})");
  // The square in the JSON has no position and no drop, so this text shows the defaults 0,0 and
  // None.
  EXPECT_EQ(level.squares[0].ToString(), "[0,0] Base None");
  EXPECT_EQ(level.squares[0].obstacles[0].obstacleType, ObstacleType::Box3);
  EXPECT_EQ(level.squares[0].spawnPattern.patternItems[0].dropType, RandomColor);
  EXPECT_EQ(level.limitData.obstacleLimits[0].boardLimit, 2);
  // An optional position counts as present as soon as its object appears, even with one
  // coordinate; the absent one below stays empty instead of becoming 0,0.
  EXPECT_EQ(level.tutorials[0].primaryPosition->x, 3);
  EXPECT_FALSE(level.tutorials[0].secondaryPosition);
  EXPECT_THAT(level.disabledBoosterTypes, ElementsAre(BoosterType::Hammer));
}

TEST(LevelFaultTest, RefusesWhatCannotBeBuiltAndNothingElse) {
  struct Case {
    // The members of a JSON object without the outer braces, which the loop adds.
    const char* patch;
    const char* reason;  // null when it loads
  };
  // Most patches break one thing in a level that would load. The cases without a reason mark the
  // limits of the check: an unknown drop or obstacle is let through on a square that is not
  // playable, and an unknown drop in the pattern of a square that does not spawn. Areas must each
  // hold a playable square: with rows 0 to 2 and 0 to 3, the only one at 3,3 is outside the first,
  // hence "no square to play".
  const Case cases[] = {
      {R"("width":-1)", "no board"},
      {R"("height":101)", "no board"},  // one of 1000 by 1000 took a minute and 2 GB to build
      {R"("dropSet":{"dropTypes":[1,2],"dropProbabilities":[1]})", "weights"},
      {R"("dropSet":{"dropTypes":[9],"dropProbabilities":[1]})", "no drop 9"},
      {R"("squares":[{"squareType":1,"drop":{"dropType":9}}])", "no drop 9"},
      {R"("squares":[{"squareType":1,"obstacles":[{"obstacleType":106}]}])", "obstacle 106"},
      {R"("squares":[{"squareType":1,"spawn":true,"spawnPattern":{"patternItems":[{"obstacleType":601}]}}])",
       "WallLeft"},
      {R"("squares":[{"x":1},{"x":1}])", "twice"},
      {R"("squares":[{"x":-1}])", "off the board"},
      {R"("blocks":[{"blockType":9,"itemAmount":1}])", "no block"},
      {R"("blocks":[{"blockType":1}])", "holds nothing"},
      {R"("blocks":[{"blockType":2,"itemAmount":3,"dropTypes":[0]}])", "holds nothing"},
      {R"("blocks":[{"blockType":5,"itemAmount":3}])", "special"},
      {R"("blocks":[{"blockType":1,"itemAmount":1,"x":6}])", "too far"},
      {R"("blocks":[{"blockType":4,"itemAmount":1,"y":1}],"tableCloths":[{"amount":1}])",
       "two blocks cover [0,0]"},
      {R"("tableCloths":[{"amount":1},{"amount":1,"primaryX":1,"secondaryX":1}])", "two table cloths"},
      {R"("tableCloths":[{"amount":1,"secondaryX":2000000000}])", "too far"},
      {R"("gnomes":[{"gnomeType":5}])", "too far"},
      {R"("portals":[{"outY":7}])", "too far"},
      {R"("limitData":{"dropLimits":[{"dropType":25},{"dropType":25}]})", "two limits"},
      {R"("squares":[{"drop":{"dropType":9},"obstacles":[{"obstacleType":9}]},{"x":1,"squareType":1}])",
       nullptr},
      {R"("squares":[{"squareType":1,"spawnPattern":{"patternItems":[{"dropType":9}]}}])", nullptr},
      {R"("targets":[{"type":9,"goal":1}],"gnomes":[{"gnomeType":9}],"tutorials":[{"tutorialType":99}])",
       nullptr},
      {R"("tableCloths":[{"amount":1,"primaryX":2}],"portals":[{"outX":-1,"outY":-1}],"blocks":[{}])",
       nullptr},
      {R"("moveLimit":0)", "allows no move"},
      {R"("moveLimit":-3)", "allows no move"},
      {R"("squares":[])", "no square can be played"},
      {R"("squares":[{"x":1},{"x":2,"drop":{"dropType":1}}])", "no square can be played"},
      {R"("boardAreas":[{"startX":1000000,"endX":1000000,"endY":3},{"endX":3,"endY":3}])", "board area"},
      {R"("boardAreas":[{"startX":447,"endX":450},{"endX":3,"endY":3}])", "board area"},
      {R"("boardAreas":[{"endX":3,"endY":3},{"startY":2,"endX":3,"endY":4}])", "board area"},
      {R"("boardAreas":[{"startX":3,"endX":0},{"endX":3,"endY":3}])", "board area"},
      {R"("boardAreas":[{"endX":3,"endY":2},{"endX":3,"endY":3}])", "no square to play"},
      {R"("boardAreas":[{"endX":1,"endY":3},{"startX":2,"endX":3,"endY":3,"isSeparated":true}],)"
       R"("squares":[{"squareType":1},{"x":3,"y":3,"squareType":1}])",
       nullptr},
      {R"("boardAreas":[{"startX":1000000}])", nullptr},  // a single area counts as none
  };
  for (const auto& [patch, reason] : cases) {
    // The base level has to load by itself, or a reason could come from here instead of from the
    // patch. Its one playable square sits in the far corner, 3,3.
    engine::Json level = {{"width", 4},
                          {"height", 4},
                          {"moveLimit", 5},
                          {"squares", {{{"x", 3}, {"y", 3}, {"squareType", 1}}}}};
    // The update replaces whole top-level members and does not merge lists, so a patch with
    // "squares" also removes the playable square at 3,3 and must bring its own if it is to load.
    level.update(engine::ParseJson(fmt::format("{{{}}}", patch)));
    const auto fault = FindLevelFault(engine::FromTree<LevelData>(level));
    // A level without a fault reads as "loads", so both outcomes go through the same substring
    // check.
    EXPECT_THAT(fault.value_or("loads"), HasSubstr(reason ? reason : "loads")) << patch;
  }
}

TEST(LevelTextTest, ExpressesEverythingALevelHolds) {
  // Both grids describe the same 4 by 3 board, the second adding to the cells of the first. The
  // last line of a grid is row 0, while the squares are stored from the top line down: square 10
  // is the third cell of the bottom line and collects box, wall-up and biscuit2 from both grids.
  const LevelText text = LevelText::Parse(R"(
    moves 12  // a comment
    difficulty super-hard
    hint 4
    boosters-at 2
    colors r o:40
    goal cup 2 any-power-up 3
    pattern nuts shuffle-first generator coconut2*2 ?+icecube
    limit coconut board 2 chance 30
    area 0,0..3,0 separated
    area 0,1..3,2
    disable rainbow-hammer
    tutorial swap-hint show 0,0..1,0 from 0,0 to 1,0 arrow 2,-1 angle 90 bubble 3,3 text a.key goals
    tutorials-until 9
    spawn top
    exit bottom
    key S=?+spawn:nuts
    grid
      .              S+nojam   cup+out:a         machine:2,1,nuts
      cloth:2x2,r,5  g+chain2  _                 #
      #              #         b+box+in:a        .
    grid
      . . . .
      . . . .
      gnome:3x1h . wall-up+biscuit2 .)");
  const engine::Json json = engine::ToTree(text.data);
  // Values are compared as compact JSON text, so an expected object also fixes the order of its
  // members.
  const auto at = [&](const char* path) { return json[engine::Json::json_pointer(path)].dump(); };

  // These two belong to LevelText itself and not to its data, so the JSON tree below cannot show
  // them.
  EXPECT_EQ(std::tuple(text.difficulty, text.loadingHintId),
            std::tuple(LevelDifficultyType::SuperHardLevel, 4));
  // Several values are derived. A colour without a weight gets 100. The word generator adds no
  // pattern item, and coconut2*2 fills items 0 and 1, so ?+icecube is item 2. The gnome written at
  // 0,0 is stored at its right end, x 2. With "spawn top", square 4 spawns because a hole is above
  // it, while square 2 does not, being the exit of a portal.
  const std::pair<const char*, const char*> expected[] = {
      {"/width", "4"},
      {"/height", "3"},
      {"/moveLimit", "12"},
      {"/backgroundId", "2"},
      {"/activateBoostersAt", "2"},
      {"/tutorialMaxLevel", "9"},
      {"/disabledBoosterTypes", "[5]"},
      {"/dropSet", R"({"dropTypes":[1,6],"dropProbabilities":[100.0,40.0]})"},
      {"/targets", R"([{"type":25,"goal":2},{"type":600,"goal":3}])"},
      {"/limitData/obstacleLimits/0",
       R"({"obstacleType":201,"boardLimit":2,"levelLimit":-1,"immediateProbability":30})"},
      {"/boardAreas/0", R"({"index":1,"startX":0,"startY":0,"endX":3,"endY":0,"isSeparated":true})"},
      {"/portals", R"([{"inX":2,"inY":0,"outX":2,"outY":2}])"},
      {"/gnomes", R"([{"x":2,"y":0,"gnomeType":3}])"},
      {"/tableCloths/0",
       R"({"primaryX":0,"primaryY":1,"secondaryX":1,"secondaryY":0,"targetType":1,"amount":5})"},
      {"/blocks/0/secondaryItemsAmount", "[1]"},
      {"/blocks/0/spawnPatternData/type", "3"},
      {"/squares/0/squareType", "0"},
      {"/squares/1/disableJamSpread", "true"},
      {"/squares/1/spawnPattern/patternItems/1", R"({"dropType":0,"obstacleType":202})"},
      {"/squares/1/spawnPattern/patternItems/2", R"({"dropType":50,"obstacleType":401})"},
      {"/squares/2/spawn", "false"},
      {"/squares/4/spawn", "true"},
      {"/squares/7/exitPoint", "true"},
      {"/squares/10/obstacles", R"([{"obstacleType":101},{"obstacleType":603},{"obstacleType":52}])"},
      {"/tutorials/0/tutorialType", "7"},
      {"/tutorials/0/positions/1/x", "1"},
      {"/tutorials/0/arrowPosition/y", "-1"},
  };
  for (const auto& [path, value] : expected) EXPECT_EQ(at(path), value) << path;
}

TEST(LevelTextTest, NamesTheLineOfAMistake) {
  // Lines count from 1. The last two mistakes concern the level as a whole, so their cases leave
  // the line number out.
  const std::pair<const char*, const char*> cases[] = {
      {"moves 3\nmovse 4", "2: \"movse\" is no setting"},
      {"moves 3 4", "1: \"4\" does not belong"},
      {"goal box", "1: something is missing"},
      {"grid\n? ?\n?", "3: this row has 1 cells"},
      {"grid\n? ?\n? box9", "3: \"box9\" means nothing"},
      {"grid\n. ?\ngrid\ncarpet .", "4: \"carpet\" stands over a hole"},
      {"grid\nspawn:cups", "2: no pattern"},
      {"grid\ncloth:3,r,1", "2: write it like"},
      {"grid\ngnome:4x1h", "2: \"gnome4x1h\" is no shape"},
      {"grid\nin:a", "only one end"},
      {"moves 3", "no grid"},
  };
  for (const auto& [text, message] : cases) {
    try {
      LevelText::Parse(text);
      // Reached only if the parser accepts the text, which would otherwise pass unnoticed.
      ADD_FAILURE() << text;
    } catch (const LevelTextError& error) {
      EXPECT_THAT(fmt::format("{}: {}", error.line, error.what()), HasSubstr(message));
    }
  }
}

TEST(DropSetModelTest, DrawsByWeight) {
  engine::Random::Seed(1);
  const DropSetModel set{{Color1, Color2, Color3}, {30, 0, 10}};
  std::map<DropType, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[set.GetRandomDropType()];
  // Weights 30 and 10 give Color1 three quarters of 4000 draws, 3000. The standard deviation is
  // about 27, so 120 leaves ample room.
  EXPECT_NEAR(counts[Color1], 3000, 120);
  // The two counts add up to every draw, which proves that weight 0 is never drawn.
  EXPECT_EQ(counts[Color1] + counts[Color3], 4000);
  EXPECT_EQ(DropSetModel().GetRandomDropType(), None);
}

TEST(DropSetModelTest, EasyModeThinsTheRarestFreeColorAndHardModeEvensAllOut) {
  const auto weights = [](auto adjust) {
    DropSetModel set{{Color1, Color2, Color3, Color4}, {100, 50, 50, 0}};
    // An adjustment that returns false yields an empty list, so a bare ElementsAre() below means
    // that it declined.
    return adjust(set) ? set.dropProbabilities : std::vector<float>();
  };
  const std::vector<TargetData> wantsColor2{{TargetType::Color2, 1}};
  // Color2 and Color3 tie at 50 and the first is cut to 20; Color4 at 0 is already absent and is
  // not a candidate. Below, the goal protects Color2 and the second list Color3, which leaves
  // Color1 to go from 100 to 40.
  EXPECT_THAT(weights([](auto& set) { return set.EasyModeAdjust({}, {}); }), ElementsAre(100, 20, 50, 0));
  EXPECT_THAT(weights([&](auto& set) { return set.EasyModeAdjust(wantsColor2, {Color3}); }),
              ElementsAre(40, 50, 50, 0));
  EXPECT_THAT(weights([&](auto& set) { return set.EasyModeAdjust(wantsColor2, {Color1, Color3}); }),
              ElementsAre());
  // Each colour in use gains 100, so the ratio of 2 to 1 shrinks to 4 to 3, and the unused colour
  // stays at 0.
  EXPECT_THAT(weights([](auto& set) { return set.HardModeAdjust({}, 3, {}); }),
              ElementsAre(200, 150, 150, 0));
  EXPECT_THAT(weights([&](auto& set) { return set.HardModeAdjust(wantsColor2, 3, {}); }), ElementsAre());
}

TEST(SpawnPatternModelTest, EachTypeOrdersItsRounds) {
  engine::Random::Seed(1);
  const auto twoRounds = [](SpawnPatternType type) {
    // A new pattern for each type, since popping moves it forward. Twelve pops from six items make
    // exactly two rounds.
    SpawnPatternModel pattern({type, {{Color1}, {Color2}, {Color3}, {Color4}, {Color5}, {Color6}}});
    std::array<std::string, 2> rounds;
    for (int i = 0; i < 12; ++i)
      rounds[i / 6] += std::to_string(static_cast<int>(pattern.PopItem().dropType) % 10);
    return rounds;
  };
  // A fair shuffle returns the original order once in 720 times, which this matcher would reject;
  // the fixed seed keeps that from happening at random.
  const auto shuffled =
      testing::AllOf(testing::Ne("123456"), testing::UnorderedElementsAreArray(std::string("123456")));
  EXPECT_THAT(twoRounds(SpawnPatternType::Loop), ElementsAre("123456", "123456"));
  EXPECT_THAT(twoRounds(SpawnPatternType::Once), ElementsAre("123456", "000000"));
  EXPECT_THAT(twoRounds(SpawnPatternType::Shuffle), ElementsAre("123456", shuffled));
  EXPECT_THAT(twoRounds(SpawnPatternType::ShuffleFirst), ElementsAre(shuffled, shuffled));
}

TEST(TestLevelGeneratorTest, MakesAFullBoardWithBowlsAndASymmetricShape) {
  engine::Random::Seed(1);
  const LevelData test = TestLevelGenerator::GenerateTestLevel();
  EXPECT_FALSE(FindLevelFault(test));
  EXPECT_EQ(std::ranges::count(test.squares, SquareType::Base, &SquareData::squareType), 100);
  EXPECT_EQ(std::ranges::count(test.squares, true, &SquareData::spawn), 10);
  // The number of squares with obstacles varies with the draw, hence the wide margin of 2 to 18.
  EXPECT_NEAR(
      std::ranges::count_if(test.squares, [](const auto& square) { return !square.obstacles.empty(); }), 10,
      8);

  const LevelData shape = TestLevelGenerator::GenerateRandomLevel();
  EXPECT_FALSE(FindLevelFault(shape));
  std::set<std::pair<int, int>> holes;
  for (const SquareData& square : shape.squares) {
    if (square.squareType == SquareType::None) holes.emplace(square.x, square.y);
  }
  EXPECT_EQ(shape.squares.size(), 108);
  // Without a hole the mirror check below would pass without testing anything.
  EXPECT_FALSE(holes.empty());
  // The shape has columns 0 to 11, so the mirror of column 2 is column 9. Holes are stored as
  // squares too and are part of the 108.
  for (const auto& [x, y] : holes) EXPECT_TRUE(holes.contains({11 - x, y}));
}

}  // namespace
}  // namespace Match3
