/*
 * Keeps a square's stack of obstacles together with two answers derived from it, which are worked
 * out again on each change so that reading them costs nothing.
 */
#include "match3/model/board/ContainerModel.h"

#include <algorithm>

#include "match3/model/obstacles/ObstacleModel.h"

namespace Match3 {

bool ContainerModel::CanMoveObstacle() const {
  return std::ranges::all_of(obstacles, &ObstacleModel::isMovable);
}

bool ContainerModel::IsSwapable() const { return std::ranges::all_of(obstacles, &ObstacleModel::isSwapable); }

void ContainerModel::AddObstacleModel(ObstacleModel* obstacleModel) {
  obstacles.push_back(obstacleModel);
  RefreshPriorObstacle();
}

void ContainerModel::RemoveObstacleModel(ObstacleModel* obstacleModel) {
  std::erase(obstacles, obstacleModel);
  RefreshPriorObstacle();
}

void ContainerModel::ReplaceObstacleModel(ObstacleModel* oldModel, ObstacleModel* newModel) {
  // No refresh is needed here, as adding the new one does it.
  std::erase(obstacles, oldModel);
  AddObstacleModel(newModel);
}

void ContainerModel::RefreshPriorObstacle() {
  allowCarpetSpread = std::ranges::all_of(obstacles, &ObstacleModel::allowCarpetSpread);
  priorObstacle = nullptr;
  for (ObstacleModel* obstacle : obstacles) {
    // Only a higher priority wins, so the earliest of equals stays: 2, 5, 5 picks the first 5.
    // Priorities below 0 are never picked.
    if (obstacle->priority > (priorObstacle ? priorObstacle->priority : -1)) priorObstacle = obstacle;
  }
}

}  // namespace Match3
