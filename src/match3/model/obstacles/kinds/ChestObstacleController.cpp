/*
 * Swaps the chest's model with each move once the board is at rest, and empties it on a hit.
 * RegisterMove schedules the swap, ChangeAtRest waits, and ChangeState plays the clip and replaces
 * the model under the same view.
 */
#include "match3/model/obstacles/kinds/ChestObstacleController.h"

#include "match3/model/board/ContainerManager.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/obstacles/ObstacleModelFactory.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3 {

ENGINE_COMPONENT(ChestObstacleController);

bool ChestObstacleController::OnTouch() {
  AnimateClick();
  return true;
}

void ChestObstacleController::Animate(Callbacks callbacks) {
  obstacleModel->canChangeState = false;
  if (Type() != ObstacleType::Chest1) return AnimateTracked(std::move(callbacks));
  hitFrame = engine::Time::FrameCount();
  AnimateGivingCoin(std::move(callbacks), CoinGiverType::Chest, false);
}

void ChestObstacleController::RegisterMove() {
  // Ends the wait of the previous move. Its change, if still pending, is made at once below, so no
  // move is lost.
  StopAllRoutines();
  // One that was emptied in this very frame still looks full.
  if (isChangePending) ChangeState(hitFrame == engine::Time::FrameCount() ? ObstacleType::Chest1 : Type());
  obstacleModel->canChangeState = true;
  isChangePending = true;
  Run(ChangeAtRest());
}

engine::Routine ChestObstacleController::ChangeAtRest() {
  while (AnimationTracker::Instance->IsAnyPlaying()) co_await engine::Seconds(0.1);
  // Type() is read after the wait, so a chest emptied meanwhile closes as Chest3.
  ChangeState(Type());
  isChangePending = false;
}

void ChestObstacleController::ChangeState(ObstacleType closingAs) {
  // Only Chest2 opens; Chest1 and Chest3 both close to Chest2.
  const bool opens = Type() == ObstacleType::Chest2;
  Play(opens ? StateName("Open") : engine::EnumName(closingAs) + "Close");

  const SquarePosition position = obstacleModel->position;
  ObstacleModel* next =
      ObstacleModelFactory::Create(opens ? ObstacleType::Chest1 : ObstacleType::Chest2, position);
  // Has to come before SetModel, as obstacleModel must still be the old key.
  ObstacleManager::ReplaceObstacle(*ContainerManager::Instance->GetContainerController(position),
                                   obstacleModel, next);
  SetModel(next);
}

}  // namespace Match3
