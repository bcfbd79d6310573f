/*
 * Passes a move on to each chest that FindInFront returns for Chest1, with no test of its own on
 * goals or stage.
 */
#include "match3/model/spreading/ChestManager.h"

#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/obstacles/kinds/ChestObstacleController.h"

namespace Match3 {

ENGINE_COMPONENT(ChestManager);

void ChestManager::RegisterMove() {
  for (const auto& chest : ObstacleManager::Instance->FindInFront(ObstacleType::Chest1)) {
    chest.As<ChestObstacleController>()->RegisterMove();
  }
}

}  // namespace Match3
