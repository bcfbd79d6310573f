/*
 * Registers an empty handler, so the event is received and nothing happens.
 */
#include "core/ui/OnHudReadyAnimationEventListener.h"

#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(OnHudReadyAnimationEventListener);

void OnHudReadyAnimationEventListener::Events(engine::AnimationEvent& e) {
  e("OnHudReady", [] {});
}

}  // namespace quimbrell
