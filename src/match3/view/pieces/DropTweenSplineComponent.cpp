/*
 * Binds the numbers and curves of the flight to content and computes nothing itself; the strings
 * are the keys, so a field may be renamed here but its string has to stay as content spells it.
 */
#include "match3/view/pieces/DropTweenSplineComponent.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(DropTweenSplineComponent);

void DropTweenSplineComponent::Fields(engine::Archive& a) {
  a("startHandleAngle", startHandleAngle);
  a("minMultiplier", minMultiplier);
  a("maxMultiplier", maxMultiplier);
  a("minDiffX", minDiffX);
  a("maxDiffX", maxDiffX);
  a("endHandleAngle", endHandleAngle);
  a("endHandleMultiplier", endHandleMultiplier);
  a("speedCurve", speedCurve);
  a("scaleCurve", scaleCurve);
  a("rotationCurve", rotationCurve);
  a("duration", duration);
  a("enableClipping", enableClipping);
}

}  // namespace Match3
