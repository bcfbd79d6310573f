#pragma once

#include "match3/model/level/LevelData.h"

namespace Match3 {

// The sequence of pieces that a spawn point or a machine produces.
class SpawnPatternModel {
 public:
  explicit SpawnPatternModel(const SpawnPatternData& data);

  // A random colour when the pattern is empty or spent.
  SpawnPatternItem PopItem();

  SpawnPatternType type;
  std::vector<SpawnPatternItem> patternItems;
  bool isImmediateSpawnAvailable;  // it brings what the spawn limits ask for, ahead of its pattern
  bool isGenerator;                // it is drawn as a machine

 private:
  void IncreaseCounter();

  std::size_t counter = 0;
};

}  // namespace Match3
