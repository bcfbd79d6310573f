/*
 * Turns named clip events into calls of actions registered for one animation. ClearEvents empties
 * them together with those of the base class, so a reused piece does not call an earlier caller.
 */
#include "match3/view/pieces/DropAnimationComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(DropAnimationComponent);
ENGINE_COMPONENT(AlmondAnimationComponent);

void DropAnimationComponent::Fields(engine::Archive& a) {
  a("mergeMoveEaseType", mergeMoveEaseType);
  a("mergeMoveDuration", mergeMoveDuration);
}

void DropAnimationComponent::Events(engine::AnimationEvent& e) {
  DropDestroyAnimationComponent::Events(e);
  e("OnStartMove", [this] { Notify(startMoveEvent); });
}

void DropAnimationComponent::ClearEvents() {
  DropDestroyAnimationComponent::ClearEvents();
  startMoveEvent = nullptr;
}

void AlmondAnimationComponent::Fields(engine::Archive& a) { a("tweenPositionObj", tweenPositionObj); }

void AlmondAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  // Hands over the marker node itself, so the receiver can read where the clip has moved it by
  // now.
  e("OnStartTween", [this] { Notify(startTweenEvent, tweenPositionObj); });
}

void AlmondAnimationComponent::ClearEvents() {
  AnimationCompleteComponent::ClearEvents();
  startTweenEvent = nullptr;
}

}  // namespace Match3
