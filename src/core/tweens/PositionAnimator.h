#pragma once

#include "core/tweens/CurveAnimator.h"

namespace quimbrell {

// Bobs its node beside the place where it woke.
class PositionAnimator : public CurveAnimator {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnAwake() override;
  void OnUpdate() override;

  float Amount = 10;
  bool AnimateX = false;
  bool AnimateY = true;
  bool AnimateZ = false;
  engine::Vec3 originalLocalPosition{0};
};

}  // namespace quimbrell
