/*
 * Relays one more clip event, the start of a fall, to an action that stays registered until it is
 * replaced.
 */
#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"

namespace Match3 {

class ContainerAnimationComponent : public AnimationCompleteComponent {
 public:
  void Events(engine::AnimationEvent& e) override;

  void RegisterStartFallEvent(engine::Action<> action) { startFallEvent = std::move(action); }

 private:
  engine::Action<> startFallEvent;  // outlasts ClearEvents
};

}  // namespace Match3
