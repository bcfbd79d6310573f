/*
 * Answers what a square holds and whether that may move or be swapped, by asking its container,
 * which may be missing.
 */
#include "match3/model/board/SquareModel.h"

#include "engine/base/Log.h"
#include "match3/model/board/ContainerModel.h"
#include "match3/model/drops/DropModel.h"

namespace Match3 {

bool SquareModel::HasObstacle() const { return container && container->HasObstacle(); }

DropModel* SquareModel::Drop() const { return container ? container->drop : nullptr; }

bool SquareModel::Holds(DropType dropType) const { return HasDrop() && Drop()->type == dropType; }

bool SquareModel::CanMove() const {
  // Obstacles decide alone: a movable drop under a fixed one stays put.
  if (HasObstacle()) return container->CanMoveObstacle();
  return HasDrop() && Drop()->isMovable;
}

bool SquareModel::IsSwapable() const {
  if (type == SquareType::None) return false;
  // An empty square can take part in a swap, but a None square cannot.
  if (!container) return true;
  return container->IsSwapable() && (!HasDrop() || Drop()->isSwapable) && !container->blockSwap;
}

std::string BoardAreaModel::ToString() const {
  return fmt::format("[{}: {},{}]", index, startPosition.Label(), endPosition.Label());
}

}  // namespace Match3
