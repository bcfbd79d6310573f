/*
 * Shakes a chain, and forwards AnimateClick, but not a touch, to the player control as a click.
 */
#include "match3/model/obstacles/kinds/ChainObstacleController.h"

#include "match3/rules/input/PlayerControlManager.h"

namespace Match3 {

ENGINE_COMPONENT(ChainObstacleController);

void ChainObstacleController::AnimateClick() {
  const SquarePosition square = CurrentSquare();
  ObstacleController::AnimateClick();
  PlayerControlManager::Instance->OnClick(square);
}

bool ChainObstacleController::OnTouch() {
  // Qualified, because a plain call would run the override above and click the square too.
  ObstacleController::AnimateClick();
  return true;
}

}  // namespace Match3
