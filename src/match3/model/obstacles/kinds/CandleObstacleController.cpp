/*
 * Picks the clip or sound for a hit on a candle by its stage and by whether the goal still has
 * room.
 */
#include "match3/model/obstacles/kinds/CandleObstacleController.h"

#include "engine/animation/Animator.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/obstacles/ObstacleViews.h"

namespace Match3 {

ENGINE_COMPONENT(CandleObstacleController);

void CandleObstacleController::Animate(Callbacks callbacks) {
  AnimateTracked(std::move(callbacks));
  if (Type() == ObstacleType::Candle2) {
    obstacleView.As<CandleObstacleView>()->PlayDestroy2Audio();
  } else if (TargetManager::Instance->CanAdd(TargetType::Candle)) {
    Play(StateName("Collect"));
  } else {
    obstacleView.As<CandleObstacleView>()->PlayDestroy1Audio();
  }
}

void CandleObstacleController::AnimateFireworkShake(SquarePosition self, SquarePosition fireworkBasePosition,
                                                    SquarePosition diffPos) {
  Clear();
  // A firework's sideways step decides. Without one, the candle's side of its base does: column 5
  // against 4 gives 1, so ShakeRight. In the same column it does not shake.
  const int side = diffPos.col != 0 ? diffPos.col : self.col - fireworkBasePosition.col;
  if (side != 0) animator->Play(side > 0 ? "ShakeRight" : "ShakeLeft");
}

}  // namespace Match3
