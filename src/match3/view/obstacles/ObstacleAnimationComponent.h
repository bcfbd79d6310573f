#pragma once

#include "match3/view/common/StartFallAnimationComponent.h"

namespace Match3 {

// Every hit clip of an obstacle raises OnChangeSprite, OnStartFall and OnAnimationComplete, in this order.
class ObstacleAnimationComponent : public StartFallAnimationComponent {
 public:
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterChangeSpriteEvent(engine::Action<> action) { changeSpriteEvent = std::move(action); }

 private:
  engine::Action<> changeSpriteEvent;
};

class BreadsterAnimationComponent : public ObstacleAnimationComponent {};

// For piggy banks and chests, whose clips say when the coin leaves.
class CoinGiverAnimationComponent : public ObstacleAnimationComponent {
 public:
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterCoinTweenEvent(engine::Action<> action) { coinTweenEvent = std::move(action); }

 private:
  engine::Action<> coinTweenEvent;
};

}  // namespace Match3
