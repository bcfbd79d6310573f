#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"

namespace Match3 {

// The relay of a clip that frees squares before it ends.
class StartFallAnimationComponent : public AnimationCompleteComponent {
 public:
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterStartFallEvent(engine::Action<> action) { startFallEvent = std::move(action); }

 private:
  engine::Action<> startFallEvent;
};

}  // namespace Match3
