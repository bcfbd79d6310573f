#pragma once

#include "economy/ExchangeData.h"
#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace quimbrell {

class ExchangeManager;

// A copy of a reward that flies to its counter on the HUD, and is granted when it arrives.
class RewardsAreaItemTween : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Init(const ExchangeData& reward, int reasonId);

 private:
  float startInterval = 0.5f;
  float easeTime = 0.75f;
  float endInterval = 0.5f;
  engine::Ease xEaseType = engine::Ease::InSine;
  engine::Ease yEaseType = engine::Ease::Linear;
  engine::Ref<engine::Animator> animator;
  engine::Inject<ExchangeManager> exchangeManager;
};

}  // namespace quimbrell
