#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace quimbrell {

// Follows a curve of game time for ever, so all that share a curve stay in step.
class CurveAnimator : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 protected:
  // Without a curve of its own it swings between `low` and 1, once a second.
  void UseDefaultCurve(float low);
  float CurrentValue() const;  // from 0 to 1

 private:
  engine::Curve Curve;
};

}  // namespace quimbrell
