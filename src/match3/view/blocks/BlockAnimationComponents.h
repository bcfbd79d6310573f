#pragma once

#include "engine/animation/Curve.h"
#include "match3/view/common/StartFallAnimationComponent.h"

// The relays of the blocks' clips, with the tuning of what the blocks throw.
namespace Match3 {

// For a block whose base is taken away when it is empty.
class HideBaseAnimationComponent : public StartFallAnimationComponent {
 public:
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterStartHideBaseEvent(engine::Action<> action) { startHideBaseEvent = std::move(action); }

 private:
  engine::Action<> startHideBaseEvent;
};

class CupcakeAnimationComponent : public HideBaseAnimationComponent {};
class SmoothieAnimationComponent : public HideBaseAnimationComponent {};
class TableClothAnimationComponent : public HideBaseAnimationComponent {};

class PieBlockAnimationComponent : public HideBaseAnimationComponent {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterRainbowReleaseEvent(engine::Action<> action) { onRainbowReleaseEvent = std::move(action); }
  void RegisterPieReleaseEvent(engine::Action<> action) { onPieReleaseEvent = std::move(action); }

  float rainbowTweenBaseSpeed = 5;
  engine::Ease xEaseType = engine::Ease::InSine;
  engine::Ease yEaseType = engine::Ease::OutSine;
  // For a rainbow that starts above its square.
  engine::Ease xMirrorEaseType = engine::Ease::OutSine;
  engine::Ease yMirrorEaseType = engine::Ease::InSine;

 private:
  engine::Action<> onRainbowReleaseEvent;
  engine::Action<> onPieReleaseEvent;
};

class IceCreamMachineAnimationComponent : public StartFallAnimationComponent {
 public:
  void Fields(engine::Archive& a) override;

  float barTweenDuration = 0.2f;
  float barAnimationStartDelay = 0.1f;
  float tweenSpeed = 3;
  engine::Ease xEaseType = engine::Ease::InSine;
  engine::Ease yEaseType = engine::Ease::OutSine;
  float rootDurationPercentage = 0.5f;  // the part of the flight in which the ice cream rises
  engine::Ease yFirstEaseType = engine::Ease::OutSine;
  engine::Ease ySecondEaseType = engine::Ease::InSine;
  engine::Ease scaleEaseType = engine::Ease::Linear;
};

}  // namespace Match3
