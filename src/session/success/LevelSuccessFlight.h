#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Node.h"
#include "engine/signals/Event.h"

namespace engine {
class Animator;
}  // namespace engine

namespace quimbrell {

// A piece of a reward that flies to its counter. Its picture is seen only on the way.
class LevelSuccessFlight : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;
  void StartTween(engine::Action<> onComplete = nullptr);

  engine::Ref<engine::Node> tweenTarget;

 private:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Node> image;
  float duration = 1.25f;
  engine::Ease easeType = engine::Ease::Linear;
};

class LevelSuccessCoinAnimationComponent : public LevelSuccessFlight {};
class LevelSuccessStarAnimationComponent : public LevelSuccessFlight {};

}  // namespace quimbrell
