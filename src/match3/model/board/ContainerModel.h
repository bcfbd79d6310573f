#pragma once

#include <vector>

#include "match3/model/level/LevelLife.h"

namespace Match3 {

class ObstacleModel;
struct DropModel;

// What occupies a square and moves as one: at most one drop, and a stack of obstacles.
class ContainerModel {
 public:
  bool HasDrop() const { return drop != nullptr; }
  bool HasObstacle() const { return !obstacles.empty(); }
  // Both are about every obstacle, and so true without any.
  bool CanMoveObstacle() const;
  bool IsSwapable() const;

  void AddObstacleModel(ObstacleModel* obstacleModel);
  void RemoveObstacleModel(ObstacleModel* obstacleModel);
  // The new one goes to the end of the stack.
  void ReplaceObstacleModel(ObstacleModel* oldModel, ObstacleModel* newModel);
  // The one that is hit, shown and asked first; null without any.
  ObstacleModel* GetPriorObstacle() const { return priorObstacle; }
  bool AllowCarpetSpread() const { return allowCarpetSpread; }

  const int guid = IdGenerator::GetNewId();
  DropModel* drop = nullptr;
  std::vector<ObstacleModel*> obstacles;  // change it only through the functions above
  bool stable = false;                    // at rest, as far as gravity is concerned
  bool blockSwap = false;

 private:
  void RefreshPriorObstacle();

  ObstacleModel* priorObstacle = nullptr;
  bool allowCarpetSpread = true;
};

}  // namespace Match3
