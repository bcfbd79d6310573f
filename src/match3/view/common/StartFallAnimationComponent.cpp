/*
 * Adds a second clip event, OnStartFall, with its own action slot, to the inherited completion
 * event.
 */
#include "match3/view/common/StartFallAnimationComponent.h"

#include "engine/Engine.h"

namespace Match3 {

void StartFallAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  e("OnStartFall", [this] { Notify(startFallEvent); });
}

// Runs on each enable through the base class, so an action must be registered after the object is
// enabled.
void StartFallAnimationComponent::ClearEvents() {
  AnimationCompleteComponent::ClearEvents();
  startFallEvent = nullptr;
}

}  // namespace Match3
