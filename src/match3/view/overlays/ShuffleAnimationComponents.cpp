/*
 * Passes events of the shuffle's clips to actions that must be registered before the clip reaches
 * them. Both classes call the base's Events first, so its own events keep working beside theirs.
 */
#include "match3/view/overlays/ShuffleAnimationComponents.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(ShuffleCanvasAnimationComponent);
ENGINE_COMPONENT(ShuffleAnimationComponent);

void ShuffleCanvasAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  e("OnStartCollect", [this] { Notify(startCollectEvent); });
  e("OnSpread", [this] { Notify(spreadEvent); });
}

void ShuffleCanvasAnimationComponent::ClearEvents() {
  AnimationCompleteComponent::ClearEvents();
  // After this both actions have to be registered again before the next run.
  startCollectEvent = nullptr;
  spreadEvent = nullptr;
}

void ShuffleAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  e("OnAnimationTrigger", [this] { Notify(animationTriggerEvent); });
}

}  // namespace Match3
