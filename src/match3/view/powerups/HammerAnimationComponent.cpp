/*
 * Turns the touch and release marks of the hammer's clip into calls to the registered actions, and
 * hands the camera shake settings to the archive.
 */
#include "match3/view/powerups/HammerAnimationComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(HammerAnimationComponent);

void HammerAnimationComponent::Fields(engine::Archive& a) {
  a("CameraShakeDuration", CameraShakeDuration);
  a("CameraShakeStrength", CameraShakeStrength);
  a("CameraShakeVibrato", CameraShakeVibrato);
}

void HammerAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  // The action is looked up when the mark fires, so it may be registered after this.
  e("OnTriggerTouch", [this] { Notify(triggerTouchEvent); });
  e("OnTriggerRelease", [this] { Notify(triggerReleaseEvent); });
}

void HammerAnimationComponent::ClearEvents() {
  AnimationCompleteComponent::ClearEvents();
  triggerTouchEvent = nullptr;
  triggerReleaseEvent = nullptr;
}

}  // namespace Match3
