#pragma once

#include "match3/model/level/LevelData.h"

// Throw-away levels for developers.
namespace Match3::TestLevelGenerator {

// A full 10 by 10 board with some bowls, and moves without end.
LevelData GenerateTestLevel();
// A symmetric 12 by 9 shape with no obstacles, goals or moves.
LevelData GenerateRandomLevel();

}  // namespace Match3::TestLevelGenerator
