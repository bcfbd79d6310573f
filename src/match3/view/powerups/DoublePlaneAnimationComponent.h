#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace quimbrell {

// The two pictures of a plane drop under the double-planes booster. The drop's clips start and stop them.
class DoublePlaneAnimationComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;

 private:
  void Play(std::string_view state);

  engine::Ref<engine::Animator> plane1;
  engine::Ref<engine::Animator> plane2;
};

}  // namespace quimbrell

namespace Match3 {

// The pace of the booster's flight across the screen. Content names it "DoublePlaneFlyOver".
class DoublePlaneAnimationComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  float animationSpeed = 10;
  engine::Ease easeType = engine::Ease::Linear;
};

}  // namespace Match3
