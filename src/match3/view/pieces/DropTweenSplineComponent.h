#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace Match3 {

// The shape and pace of a collected item's flight to its goal.
class DropTweenSplineComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  float startHandleAngle = 45;
  // The start handle grows from the least to the most with the horizontal distance, clamped to this range.
  float minMultiplier = 1;
  float maxMultiplier = 7;
  float minDiffX = 0;
  float maxDiffX = 10;
  float endHandleAngle = 0;
  float endHandleMultiplier = 1;
  engine::Curve speedCurve;  // all three over the flight, from 0 to 1
  engine::Curve scaleCurve;
  engine::Curve rotationCurve;
  float duration = 0.75f;
  bool enableClipping = true;  // from the top row it may start downwards
};

}  // namespace Match3
