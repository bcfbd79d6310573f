#pragma once

#include "match3/view/common/AnimationCompleteComponent.h"

namespace Match3 {

// On the shuffle's banner, whose clip sets its pace: gather the pieces, spread them, finish.
class ShuffleCanvasAnimationComponent : public AnimationCompleteComponent {
 public:
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterStartCollectEvent(engine::Action<> action) { startCollectEvent = std::move(action); }
  void RegisterSpreadEvent(engine::Action<> action) { spreadEvent = std::move(action); }

 private:
  engine::Action<> startCollectEvent;
  engine::Action<> spreadEvent;
};

// Its own action outlasts ClearEvents.
class ShuffleAnimationComponent : public AnimationCompleteComponent {
 public:
  void Events(engine::AnimationEvent& e) override;

  void RegisterAnimationTriggerEvent(engine::Action<> action) { animationTriggerEvent = std::move(action); }

 private:
  engine::Action<> animationTriggerEvent;
};

}  // namespace Match3
