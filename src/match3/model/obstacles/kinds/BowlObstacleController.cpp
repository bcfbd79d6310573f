/*
 * Closes an open bowl again after a later move, by putting a Bowl2 model in place of its Bowl1
 * under the same view. Animate and RegisterMove keep `waiting` and its start frame, and
 * RegisterMove starts one of two routines that both end in CloseBowl.
 */
#include "match3/model/obstacles/kinds/BowlObstacleController.h"

#include "match3/model/board/ContainerManager.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/model/obstacles/ObstacleModelFactory.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/ContainerView.h"

namespace Match3 {
namespace {

// So that the bowls do not all close at once.
engine::Wait Stagger(float seconds) { return engine::Seconds(seconds + engine::Random::Range(0.f, 0.1f)); }

}  // namespace

ENGINE_COMPONENT(BowlObstacleController);

void BowlObstacleController::OnEnable() {
  waiting = true;
  waitingStartFrame = 0;
  isClosePending = false;
}

bool BowlObstacleController::OnTouch() {
  AnimateClick();
  return true;
}

void BowlObstacleController::Animate(Callbacks callbacks) {
  waiting = false;
  // The hit that opens a bowl finds it as Bowl2 still, because Weaken sets the new model after the
  // animation call.
  if (Type() == ObstacleType::Bowl2) StartWaiting();
  ObstacleController::Animate(std::move(callbacks));
}

void BowlObstacleController::StartWaiting() {
  waiting = true;
  waitingStartFrame = engine::Time::FrameCount();
}

void BowlObstacleController::RegisterMove() {
  if (Type() != ObstacleType::Bowl1) {
    waiting = false;
    return;
  }
  if (!waiting) return StartWaiting();
  if (waitingStartFrame == engine::Time::FrameCount()) return;  // this is the move that opened it

  // A second move before the board has come to rest does not put the closing off again.
  StopAllRoutines();
  // The first move sets the flag and waits for the board to rest. A second one meanwhile clears it
  // and closes after 0.25 to 0.35 seconds.
  isClosePending = !isClosePending;
  Run(isClosePending ? CloseAtRest() : CloseSoon());
}

engine::Routine BowlObstacleController::CloseAtRest() {
  while (AnimationTracker::Instance->IsAnyPlaying()) co_await engine::Seconds(0.1);
  co_await Stagger(0);
  isClosePending = false;
  CloseBowl();
}

engine::Routine BowlObstacleController::CloseSoon() {
  co_await Stagger(0.25f);
  CloseBowl();
}

void BowlObstacleController::CloseBowl() {
  waiting = false;
  // Kept, since SetModel below changes obstacleModel while ReplaceObstacle needs the old model as
  // key.
  ObstacleModel* open = obstacleModel;
  const auto container = ContainerManager::Instance->GetContainerController(open->position);
  // The routine has waited, so the bowl may have been collected or have left its container by now.
  if (open->type != ObstacleType::Bowl1 || !container || !container->ControllerOf(open)) return;

  Play(StateName("OpenToClosed"));
  SetModel(ObstacleModelFactory::Create(ObstacleType::Bowl2, open->position));
  container->containerView->UpdateView();
  ObstacleManager::ReplaceObstacle(*container, open, obstacleModel);
}

}  // namespace Match3
