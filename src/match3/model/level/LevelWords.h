#pragma once

#include <string>
#include <vector>

#include "match3/model/level/LevelData.h"

// The words that a level's text is made of. Whatever cannot be read throws engine::Error.
namespace Match3::LevelWords {

using Words = std::vector<std::string_view>;

// A short word ("r", "cup", "box"), or a value's own name in any case. Empty for any other word.
std::optional<DropType> FindDrop(std::string_view word);
std::optional<ObstacleType> FindObstacle(std::string_view word);

DropType Drop(std::string_view word);
TargetType Goal(std::string_view word);
int Number(std::string_view word);
// "3,4"
TutorialPositionData Point(std::string_view word);
// A point, or every square of the rectangle "3,4..5,6".
std::vector<TutorialPositionData> Points(std::string_view word);
// "cup", "coconut2" or "?+icecube1"
SpawnPatternItem Item(std::string_view word);

template <class Enum>
Enum Named(std::string_view word, std::string_view what) {
  const std::optional<Enum> value = engine::ParseEnum<Enum>(word);
  if (!value) throw engine::Error("\"{}\" is no {}", word, what);
  return *value;
}

std::string WordFor(DropType type);
std::string WordFor(ObstacleType type);

}  // namespace Match3::LevelWords
