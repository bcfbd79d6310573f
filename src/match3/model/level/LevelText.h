#pragma once

#include "match3/model/level/LevelData.h"

// The text form that levels are written in: see docs/LEVELS.md.
namespace Match3 {

class LevelTextError : public engine::Error {
 public:
  LevelTextError(int line, const std::string& reason) : Error("{}", reason), line(line) {}

  int line;  // from 1
};

struct LevelText {
  // Throws LevelTextError. Whether a board can be built from the result is for FindLevelFault to say.
  static LevelText Parse(std::string_view text);

  LevelData data;
  LevelDifficultyType difficulty = LevelDifficultyType::NormalLevel;
  int loadingHintId = 0;
};

}  // namespace Match3
