/*
 * Connects named events in the blocks' animation clips to actions that the blocks register, and
 * loads the tuning values of what they throw. Events binds the names, Notify runs the registered
 * action when the clip reaches its event, and ClearEvents drops the actions again. Subclasses
 * extend the chain of their base.
 */
#include "match3/view/blocks/BlockAnimationComponents.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(CupcakeAnimationComponent);
ENGINE_COMPONENT(SmoothieAnimationComponent);
ENGINE_COMPONENT(TableClothAnimationComponent);
ENGINE_COMPONENT(PieBlockAnimationComponent);
ENGINE_COMPONENT(IceCreamMachineAnimationComponent);

void HideBaseAnimationComponent::Events(engine::AnimationEvent& e) {
  StartFallAnimationComponent::Events(e);
  // The lambda reads the member when the event fires, so an action registered after this binding
  // is still the one that runs.
  e("OnStartHideBase", [this] { Notify(startHideBaseEvent); });
}

void HideBaseAnimationComponent::ClearEvents() {
  StartFallAnimationComponent::ClearEvents();
  startHideBaseEvent = nullptr;
}

void PieBlockAnimationComponent::Fields(engine::Archive& a) {
  a("rainbowTweenBaseSpeed", rainbowTweenBaseSpeed);
  a("xEaseType", xEaseType);
  a("yEaseType", yEaseType);
  a("xMirrorEaseType", xMirrorEaseType);
  a("yMirrorEaseType", yMirrorEaseType);
}

void PieBlockAnimationComponent::Events(engine::AnimationEvent& e) {
  HideBaseAnimationComponent::Events(e);
  e("OnRainbowRelease", [this] { Notify(onRainbowReleaseEvent); });
  e("OnPieRelease", [this] { Notify(onPieReleaseEvent); });
}

// The base call is needed too, or the hide-base action would outlive the clearing.
void PieBlockAnimationComponent::ClearEvents() {
  HideBaseAnimationComponent::ClearEvents();
  onRainbowReleaseEvent = nullptr;
  onPieReleaseEvent = nullptr;
}

void IceCreamMachineAnimationComponent::Fields(engine::Archive& a) {
  a("barTweenDuration", barTweenDuration);
  a("barAnimationStartDelay", barAnimationStartDelay);
  a("tweenSpeed", tweenSpeed);
  a("xEaseType", xEaseType);
  a("yEaseType", yEaseType);
  a("rootDurationPercentage", rootDurationPercentage);
  a("yFirstEaseType", yFirstEaseType);
  a("ySecondEaseType", ySecondEaseType);
  a("scaleEaseType", scaleEaseType);
}

}  // namespace Match3
