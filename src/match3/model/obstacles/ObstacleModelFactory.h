#pragma once

#include "match3/model/obstacles/ObstacleModel.h"

namespace Match3::ObstacleModelFactory {

// False for None, walls, carpet and unknown numbers.
bool CanCreate(ObstacleType obstacleType);
// Throws for those.
ObstacleModel* Create(ObstacleType obstacleType, SquarePosition position);

}  // namespace Match3::ObstacleModelFactory
