#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace Match3 {

// Moves its node along a spline.
class PlaneBezierWalkerComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // `onStep` is given the progress every frame, and exactly 1 just before `onComplete` runs.
  void StartMovement(engine::Action<float> onStep, engine::Action<> onComplete);

  engine::Spline spline;  // in world points

 private:
  engine::Routine MovementRoutine(engine::Action<float> onStep, engine::Action<> onComplete);

  engine::Curve speedCurve;  // progress to world units a second
  float relaxationAtEndPoints = 0.01f;
};

}  // namespace Match3
