#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"

namespace Match3 {

// Tells when a hammer touches its square and when it lifts, and how hard the camera shakes at the blow.
class HammerAnimationComponent : public AnimationCompleteComponent {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterTriggerTouchEvent(engine::Action<> action) { triggerTouchEvent = std::move(action); }
  void RegisterTriggerReleaseEvent(engine::Action<> action) { triggerReleaseEvent = std::move(action); }

  float CameraShakeDuration = 0.25f;
  engine::Vec3 CameraShakeStrength{0};
  int CameraShakeVibrato = 30;

 private:
  engine::Action<> triggerTouchEvent;
  engine::Action<> triggerReleaseEvent;
};

}  // namespace Match3
