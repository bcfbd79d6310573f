/*
 * Swaps whatever stands on a square for a new piece in one go, then keeps the square locked until
 * a timer runs out; `create` must leave a container with a view there, since the landing animation
 * is played on it.
 */
#include "match3/model/blocks/ThrownPiece.h"

#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/rules/Squares.h"
#include "match3/view/pieces/ContainerController.h"

namespace Match3 {

void LandThrownPiece(SquarePosition position, const engine::Action<>& create, const std::string& lockLabel,
                     float pauseSeconds) {
  ContainerManager& containers = *ContainerManager::Instance;
  containers.DestroyContainerOf(containers.RemoveContainerAt(position.Square()));
  create();
  containers.GetContainerController(position)->AniamteDropFallStop(position + SquarePosition::Up, position);

  BoardManager::Instance->LockSquare(position, lockLabel);
  // The label goes first, so that gravity finds the square without this lock.
  const auto release = [position, lockLabel] {
    BoardManager::Instance->UnlockSquare(position, lockLabel);
    GravityManager::Instance->CheckSquareGravity(position);
  };
  AfterRealSeconds(pauseSeconds, release);
}

}  // namespace Match3
