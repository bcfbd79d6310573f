#include "match3/view/common/AnimationCompleteComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(AnimationCompleteComponent);

void AnimationCompleteComponent::Events(engine::AnimationEvent& e) {
  e("OnAnimationComplete", [this] { OnAnimationComplete(); });
}

void AnimationCompleteComponent::OnAnimationComplete() {
  // The routines stop first: the action may return this object to its pool and have it handed out again.
  StopAllRoutines();
  Notify(animationCompleteEvent);
}

}  // namespace Match3
