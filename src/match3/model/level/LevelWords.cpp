/*
 * Translates the words of a level's text into drops, obstacles, goals, numbers and squares, and
 * turns drops and obstacles back into words. FindDrop and FindObstacle return nothing for a word
 * they don't know, so callers can try another meaning; the readers built on them throw. ShortDrops
 * serves both directions.
 */
#include "match3/model/level/LevelWords.h"

#include "engine/base/Text.h"

namespace Match3::LevelWords {
namespace {

// WordFor takes the first entry of a type, so if a type gets a second short word, the upper one is
// written.
constexpr std::pair<std::string_view, DropType> ShortDrops[] = {
    {"r", DropType::Color1},
    {"b", DropType::Color2},
    {"y", DropType::Color3},
    {"g", DropType::Color4},
    {"p", DropType::Color5},
    {"o", DropType::Color6},
    {"?", DropType::RandomColor},
    {"cup", DropType::CookieAnimal1},
    {"fwh", DropType::FireworkHorizontal},
    {"fwv", DropType::FireworkVertical},
};

}  // namespace

std::optional<DropType> FindDrop(std::string_view word) {
  for (const auto& [shortWord, type] : ShortDrops) {
    if (shortWord == word) return type;
  }
  return engine::ParseEnum<DropType>(word);
}

std::optional<ObstacleType> FindObstacle(std::string_view word) {
  const auto named = engine::ParseEnum<ObstacleType>(word);
  // A name without its number means the first stage: "box" is tried as it stands and then as
  // "box1".
  return named ? named : engine::ParseEnum<ObstacleType>(fmt::format("{}1", word));
}

DropType Drop(std::string_view word) {
  const auto drop = FindDrop(word);
  // FindDrop has already failed on the full name, so Named is here for its error.
  return drop ? *drop : Named<DropType>(word, "drop");
}

TargetType Goal(std::string_view word) {
  // A drop and the goal of collecting it share one number. A drop whose number is no TargetType
  // falls through to the goal names.
  if (const auto drop = FindDrop(word); drop && engine::IsDefined(static_cast<TargetType>(*drop))) {
    return static_cast<TargetType>(*drop);
  }
  return Named<TargetType>(word, "goal");
}

int Number(std::string_view word) {
  const auto number = engine::ParseNumber<int>(word);
  if (!number) throw engine::Error("\"{}\" is no whole number", word);
  return *number;
}

TutorialPositionData Point(std::string_view word) {
  const Words parts = engine::Split(word, ",");
  if (parts.size() != 2) throw engine::Error("\"{}\" is not a column and a row, such as 3,4", word);
  return {Number(parts[0]), Number(parts[1])};
}

std::vector<TutorialPositionData> Points(std::string_view word) {
  const Words corners = engine::Split(word, ".");
  // Anything but two corners goes to Point, which refuses what is not a single square.
  if (corners.size() != 2) return {Point(word)};

  const TutorialPositionData a = Point(corners[0]);
  const TutorialPositionData b = Point(corners[1]);
  std::vector<TutorialPositionData> points;
  // Row by row from the smallest corner: "5,6..3,4" starts at 3,4, goes on with 4,4 and ends at
  // 5,6, nine squares in all. ReadArea relies on the first and last being the corners.
  for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
    for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) points.push_back({x, y});
  }
  return points;
}

SpawnPatternItem Item(std::string_view word) {
  SpawnPatternItem item{DropType::None};
  for (const std::string_view part : engine::Split(word, "+")) {
    // The obstacle is asked for first because Drop throws. "?+icecube1" sets both fields, and an
    // obstacle alone leaves the drop at None.
    if (const auto obstacle = FindObstacle(part)) {
      item.obstacleType = *obstacle;
    } else {
      item.dropType = Drop(part);
    }
  }
  return item;
}

std::string WordFor(DropType type) {
  for (const auto& [shortWord, shortType] : ShortDrops) {
    if (shortType == type) return std::string(shortWord);
  }
  return engine::ToLower(engine::EnumName(type));
}

// Keeps the stage number, so the first stage is written in full.
std::string WordFor(ObstacleType type) { return engine::ToLower(engine::EnumName(type)); }

}  // namespace Match3::LevelWords
