#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

// Runs the action if there is one. It takes a copy, since an action may refill the slot that it came from.
template <class... Args>
void Notify(engine::Action<Args...> action, std::type_identity_t<Args>... args) {
  if (action) action(args...);
}

// Sits beside an animator and turns its clip's events into the actions registered for them. A slot holds one
// action, and all are emptied when the object is enabled, so none survives a reuse from the pool.
class AnimationCompleteComponent : public engine::Component {
 public:
  void Events(engine::AnimationEvent& e) override;

  void RegisterAnimationCompleteEvent(engine::Action<> action) { animationCompleteEvent = std::move(action); }
  virtual void ClearEvents() { animationCompleteEvent = nullptr; }
  void OnAnimationComplete();

 protected:
  void OnEnable() override { ClearEvents(); }

 private:
  engine::Action<> animationCompleteEvent;
};

}  // namespace Match3
