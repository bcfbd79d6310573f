#pragma once

#include <optional>

#include "match3/model/Vocabulary.h"
#include "match3/model/board/SquarePosition.h"

namespace Match3 {

// Stands on the edge between two neighbouring squares, and breaks at its first hit.
struct WallModel {
  SquarePosition primaryPosition;  // the square that the level puts it on
  SquarePosition secondaryPosition;
};

namespace WallModelFactory {

// Empty for a type that is no wall.
std::optional<WallModel> Create(ObstacleType wallType, SquarePosition mainPosition);

}  // namespace WallModelFactory

}  // namespace Match3
