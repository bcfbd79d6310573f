#pragma once

#include "economy/ExchangeData.h"
#include "engine/animation/Curve.h"
#include "engine/scene/Node.h"

namespace engine {
class Image;
}  // namespace engine

namespace quimbrell {

// A booster's icon that flies to the Play button once it starts, and then destroys itself.
class BoosterTweenComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void SetTween(BoosterType type);

 private:
  void OnStart() override;
  void Arrive();

  engine::Ref<engine::Image> image;
  engine::Ease xEaseType = engine::Ease::InSine;
  engine::Ease yEaseType = engine::Ease::Linear;
  float startInterval = 0.5f;
  float easeTime = 0.75f;
  float endInterval = 0.5f;

  engine::Ref<engine::Node> playButton;
};

}  // namespace quimbrell
