/*
 * Passes the moment a coin's clip starts to move to the registered action, beside the base's
 * events. The two phase times are only loaded here, not applied.
 */
#include "match3/view/overlays/CoinTweenUIAnimationComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(CoinTweenUIAnimationComponent);

void CoinTweenUIAnimationComponent::Fields(engine::Archive& a) {
  a("firstPhaseTime", firstPhaseTime);
  a("secondPhaseTime", secondPhaseTime);
}

void CoinTweenUIAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  e("OnStartMove", [this] { Notify(startMoveEvent); });
}

void CoinTweenUIAnimationComponent::ClearEvents() {
  AnimationCompleteComponent::ClearEvents();
  // Keeps a coin that is used again from calling the previous flight's action.
  startMoveEvent = nullptr;
}

}  // namespace Match3
