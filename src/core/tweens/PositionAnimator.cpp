/*
 * Offsets its node on each update from the local position stored on waking, so the offsets never
 * add up.
 */
#include "core/tweens/PositionAnimator.h"

#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(PositionAnimator);

void PositionAnimator::Fields(engine::Archive& a) {
  CurveAnimator::Fields(a);
  a("Amount", Amount);
  a("AnimateX", AnimateX);
  a("AnimateY", AnimateY);
  a("AnimateZ", AnimateZ);
}

void PositionAnimator::OnAwake() {
  UseDefaultCurve(0.5f);
  originalLocalPosition = node->localPosition;
}

void PositionAnimator::OnUpdate() {
  const engine::Vec3 axes(AnimateX, AnimateY, AnimateZ);
  // The flags act as factors of 0 or 1. By default y stays 5 to 10 above the start.
  node->localPosition = originalLocalPosition + axes * Amount * CurrentValue();
}

}  // namespace quimbrell
