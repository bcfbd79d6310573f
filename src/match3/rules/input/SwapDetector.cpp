/*
 * Turns pointer events on the board into clicks, double clicks and swaps for PlayerControlManager.
 * A press stores its world position and time, and the held events that follow measure the drag
 * from there. A drag makes at most one swap, because dragTerminated then stays set until a press
 * that is not a double click clears it.
 */
#include "match3/rules/input/SwapDetector.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "match3/model/board/BoardManager.h"
#include "match3/rules/input/PlayerControlManager.h"

namespace Match3 {
namespace {

// Compared with a squared length: a swipe must be longer than about 0.45 world units.
constexpr float leastSquaredSwipe = 0.2f;

engine::Vec2 WorldPoint(const engine::PointerEvent& event) {
  return engine::Camera::Main()->ScreenToWorld(event.position);
}

// The collider outlives the level, at both ends.
bool HasLevel() { return BoardManager::Instance && BoardManager::Instance->currentLevel; }

}  // namespace

ENGINE_COMPONENT(SwapDetector);

void SwapDetector::OnPointerDown(const engine::PointerEvent& event) {
  if (!HasLevel()) return;
  initialDragPosition = WorldPoint(event);
  const SquarePosition square = BoardManager::Instance->RealPositionToSquarePosition(initialDragPosition);
  PlayerControlManager::Instance->OnClick(square);

  // clickTime starts at -0.5, so even a press at time 0 gives a difference of 0.5 and is no double
  // click.
  if (engine::Time::Now() - clickTime < doubleClickTime) {
    PlayerControlManager::Instance->OnDoubleClick(square);
  } else {
    dragTime = 0;
    dragTerminated = false;
  }
  clickTime = engine::Time::Now();
}

void SwapDetector::OnPointerHeld(const engine::PointerEvent& event) {
  dragTime += engine::Time::Delta();
  if (dragTime <= dragTerminationTime || dragTerminated || !HasLevel()) return;

  const engine::Vec2 drag = WorldPoint(event) - initialDragPosition;
  if (glm::dot(drag, drag) <= leastSquaredSwipe) return;
  // Rounding leaves one axis only for a swipe within 30 degrees of it.
  const SquarePosition direction = SquarePosition::PosFromVector2(glm::normalize(drag));
  // A diagonal such as (1, 1) is ignored without ending the drag, so it can still become a swipe.
  if ((direction.col != 0) == (direction.row != 0)) return;

  dragTerminated = true;
  PlayerControlManager::Instance->OnSwap(
      BoardManager::Instance->RealPositionToSquarePosition(initialDragPosition), direction);
}

}  // namespace Match3
