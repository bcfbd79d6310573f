/*
 * Waits until the board has been idle, then animates a possible move, or shuffles when there is
 * none to show. Reset is the way in: it clears the old hint and restarts the timer, whose routine
 * picks the hint. The views and highlights a hint touches are kept in lists, so that Clear can
 * undo them.
 */
#include "match3/rules/hints/HintManager.h"

#include "engine/Engine.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/obstacles/ObstacleController.h"
#include "match3/model/obstacles/ObstacleManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/matching/ShuffleManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/DropController.h"

namespace Match3 {
namespace {

// A hinted view may have gone back to its pool since.
template <class View>
void ResetAnimations(std::vector<engine::Ref<View>>& views) {
  // The list is emptied first, so a second reset finds nothing to do.
  for (const auto& view : std::exchange(views, {})) {
    if (view && view->node->IsActive()) view->ResetAnimation();
  }
}

}  // namespace

ENGINE_COMPONENT(HintManager);

void HintManager::Fields(engine::Archive& a) { a("squareHighlightTemplate", squareHighlightTemplate); }

void HintManager::Init() {
  // Until this is set, Reset and EnableHints only clear and start no timer.
  ready = true;
  Reset();
}

void HintManager::Reset() {
  // Stops the running timer before a new one starts, so two never run side by side.
  Clear();
  if (ready && hintsEnabled && !BoosterManager::Instance->IsAnyHammerSelected()) timer = Run(IdleTimer());
}

void HintManager::EnableHints() {
  hintsEnabled = true;
  Reset();
}

void HintManager::DisableHints() {
  hintsEnabled = false;
  Clear();
}

void HintManager::Clear() {
  timer.Stop();
  ResetAnimations(animatedDropControllers);
  ResetAnimations(animatedObstacleControllers);
  ResetAnimations(animatedContainerControllers);
  for (const auto& highlight : std::exchange(animatedSquares, {})) engine::Pool::Despawn(highlight);
  BoosterManager::Instance->HideHammerHint();
  BoosterManager::Instance->HideRainbowHammerHint();
}

engine::Routine HintManager::IdleTimer() {
  // On a board at rest a move hint comes after 0.5 + 0.5 + 1.5 = 2.5 seconds, a hammer hint after
  // 1. The second pause starts only once the animations have ended.
  co_await engine::Seconds(0.5f);
  co_await AnimationTracker::UntilRest();
  co_await engine::Seconds(0.5f);
  if (AnyMovesLeft()) {
    if (FindHammerHint()) co_return;
    co_await engine::Seconds(1.5f);
    if (ShowHint()) co_return;
  }
  // Reached when no moves are left, and also when ShowHint finds nothing to animate.
  ShuffleManager::Instance->Shuffle();
}

// The order sets the preference: a swap, then a combination, then a single power-up to tap.
bool HintManager::ShowHint() {
  if (const auto swap = FindSwapHint()) {
    ShowSwapHint(*swap);
  } else if (const auto combo = FindComboHint()) {
    ShowComboHint(*combo);
  } else if (const auto powerUp = FindPowerUpHint()) {
    HintedDropAt(*powerUp)->AnimateHintTap();
  } else {
    return false;
  }
  return true;
}

void HintManager::ShowSwapHint(const HintPositions& hint) {
  HintedDropAt(hint.primaryPosition)->AnimateHintPrimary(hint.primaryPosition, hint.targetPosition);
  // The square moved to is lit, not the one the piece leaves.
  Highlight(hint.targetPosition);
  for (const SquarePosition position : hint.secondaryPositions) {
    // A square with an obstacle gets the obstacle's animation in place of a drop's.
    HasObstacleAt(position) ? HintObstacleAt(position) : HintedDropAt(position)->AnimateHintSecondary();
    Highlight(position);
  }
}

void HintManager::ShowComboHint(const ComboHint& hint) {
  HintedDropAt(hint.primary)->AnimateHintPrimary(hint.primary, hint.secondary);
  Highlight(hint.primary);
  HintedDropAt(hint.secondary)->AnimateHintSecondary();
  Highlight(hint.secondary);
}

void HintManager::HintObstacleAt(SquarePosition position) {
  animatedObstacleControllers.emplace_back(ObstacleManager::Instance->GetPriorController(position))
      ->AnimateHint();
  // An ice cube also has a container view, which needs its own animation and its own reset.
  if (GetBaseType(PriorObstacleAt(position)->type) != ObstacleType::IceCube1) return;
  animatedContainerControllers.emplace_back(ContainerManager::Instance->GetContainerController(position))
      ->AnimateIceCubeHint();
}

engine::Ref<DropController> HintManager::HintedDropAt(SquarePosition position) {
  // Fetching the view also records it, so Clear can reset whatever the caller animates.
  return animatedDropControllers.emplace_back(DropViewAt(position));
}

void HintManager::Highlight(SquarePosition position) {
  // Kept so that Clear can return it to the pool.
  animatedSquares.push_back(SpawnEffect(squareHighlightTemplate, WorldPositionOf(position), "Tip"));
}

}  // namespace Match3
