/*
 * Passes events of an obstacle's clips to registered actions, each class adding its own event to
 * those of its base. Both overrides must call the base, or inherited events would go unheard and
 * inherited actions would survive ClearEvents.
 */
#include "match3/view/obstacles/ObstacleAnimationComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(ObstacleAnimationComponent);
ENGINE_COMPONENT(BreadsterAnimationComponent);
ENGINE_COMPONENT(CoinGiverAnimationComponent);

void ObstacleAnimationComponent::Events(engine::AnimationEvent& e) {
  StartFallAnimationComponent::Events(e);
  e("OnChangeSprite", [this] { Notify(changeSpriteEvent); });
}

void ObstacleAnimationComponent::ClearEvents() {
  StartFallAnimationComponent::ClearEvents();
  // Also lets go of whatever the action captured.
  changeSpriteEvent = nullptr;
}

void CoinGiverAnimationComponent::Events(engine::AnimationEvent& e) {
  ObstacleAnimationComponent::Events(e);
  e("OnCoinTweenEvent", [this] { Notify(coinTweenEvent); });
}

void CoinGiverAnimationComponent::ClearEvents() {
  ObstacleAnimationComponent::ClearEvents();
  coinTweenEvent = nullptr;
}

}  // namespace Match3
