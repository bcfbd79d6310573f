#pragma once

#include "core/tweens/CurveAnimator.h"

namespace engine {
class Drawable;
}

namespace quimbrell {

// Pulses the sprite on its node, in place of any tint.
class SpriteAlphaAnimator : public CurveAnimator {
 public:
  void Reset();  // to opaque white

 private:
  void OnAwake() override;
  void OnUpdate() override;

  engine::Ref<engine::Drawable> imageToAnimate;
};

}  // namespace quimbrell
