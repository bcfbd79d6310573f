/*
 * Passes a move on to the bowls, but does nothing where bowls are neither a target nor a table
 * cloth target.
 */
#include "match3/model/spreading/BowlManager.h"

#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/obstacles/kinds/BowlObstacleController.h"
#include "match3/rules/goals/TargetManager.h"

namespace Match3 {

ENGINE_COMPONENT(BowlManager);

void BowlManager::RegisterMove() {
  const TargetManager& targets = *TargetManager::Instance;
  if (!targets.IsTarget(TargetType::Bowl) && !targets.IsTableClothTarget(TargetType::Bowl)) return;

  for (const auto& bowl : ObstacleManager::Instance->FindInFront(ObstacleType::Bowl1)) {
    // A bowl whose model is at another stage than Bowl1 is not told of the move.
    if (bowl->obstacleModel->type == ObstacleType::Bowl1) bowl.As<BowlObstacleController>()->RegisterMove();
  }
}

}  // namespace Match3
