/*
 * Turns a wall type and its square into the pair of squares that the wall parts.
 */
#include "match3/model/walls/WallModel.h"

namespace Match3 {

std::optional<WallModel> WallModelFactory::Create(ObstacleType wallType, SquarePosition mainPosition) {
  if (!ObstacleTypeExtansions::IsWall(wallType)) return std::nullopt;
  constexpr std::array Sides{SquarePosition::Left, SquarePosition::Right, SquarePosition::Up,
                             SquarePosition::Down};
  // The wall types have to follow WallLeft in the order of Sides: an offset of 2 gives Up.
  return WallModel{
      mainPosition,
      mainPosition + Sides[static_cast<int>(wallType) - static_cast<int>(ObstacleType::WallLeft)]};
}

}  // namespace Match3
