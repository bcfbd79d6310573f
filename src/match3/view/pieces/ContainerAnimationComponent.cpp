/*
 * Adds the clip event OnStartFall to the base class's events and forwards it to the registered
 * action.
 */
#include "match3/view/pieces/ContainerAnimationComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(ContainerAnimationComponent);

void ContainerAnimationComponent::Events(engine::AnimationEvent& e) {
  AnimationCompleteComponent::Events(e);
  e("OnStartFall", [this] { Notify(startFallEvent); });
}

}  // namespace Match3
