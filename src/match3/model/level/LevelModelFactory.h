#pragma once

#include "match3/model/Vocabulary.h"

namespace Match3 {

struct LevelData;
struct LevelModel;

// How the colours are weighted for a player who keeps losing, or winning.
struct LevelDifficultyAdjustment {
  bool isEasyMode = false;
  bool isHardMode = false;
  int hardnessFactor = 0;
};

// Turns a level record, which must have passed FindLevelFault, into the running level, in three steps.
namespace LevelModelFactory {

// Clears the adjustment's isHardMode when the level cannot be made harder.
LevelModel* Create(const LevelData& levelData, LevelDifficultyAdjustment& adjustment);
void CreateDrops(const LevelData& levelData);
// Also walls, carpets, gnome ice and blocks.
void CreateObstacles(LevelModel& levelModel, const LevelData& levelData);

constexpr int RingDepth = 3;
constexpr int TableOffset = 6;

constexpr bool IsIce(ObstacleType type) {
  return type >= ObstacleType::Biscuit1 && type <= ObstacleType::Biscuit3;
}
constexpr bool IsCarpet(ObstacleType type) { return type == ObstacleType::Carpet1; }
// None for a goal that is no colour.
constexpr DropType GetDropTypeOfTargetType(TargetType type) {
  return IsColor(static_cast<DropType>(type)) ? static_cast<DropType>(type) : DropType::None;
}

}  // namespace LevelModelFactory

}  // namespace Match3
