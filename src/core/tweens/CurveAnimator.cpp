/*
 * Evaluates one curve at game time; subclasses call UseDefaultCurve before they read CurrentValue.
 */
#include "core/tweens/CurveAnimator.h"

namespace quimbrell {

void CurveAnimator::Fields(engine::Archive& a) { a("Curve", Curve); }

void CurveAnimator::UseDefaultCurve(float low) {
  if (Curve.KeyCount() > 0) return;
  Curve.AddKey({.time = 0, .value = low});
  Curve.AddKey({.time = 0.5f, .value = 1});
  Curve.AddKey({.time = 1, .value = low});
  Curve.before = Curve.after = engine::Curve::Wrap::PingPong;
}

float CurveAnimator::CurrentValue() const {
  // Clamped because a curve set through Fields may leave the range.
  return engine::Clamp01(Curve.Evaluate(static_cast<float>(engine::Time::Now())));
}

}  // namespace quimbrell
