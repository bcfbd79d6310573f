/*
 * Drives a node's world position from a single progress value, adding a sideways swing to the path
 * from start to end.
 */
#include "core/tweens/TweenExtansions.h"

#include "engine/scene/Node.h"

namespace quimbrell {

using engine::Ease;
using engine::Vec3;

engine::Tween DOJumpVertical(engine::Ref<engine::Node> target, Vec3 endValue, float jumpPower, int numJumps,
                             float duration, bool isRelative, bool snapping) {
  const Vec3 start = target->Position();
  const Vec3 end = isRelative ? endValue + Vec3(start.x, 0, 0) : endValue;
  // Zero or negative counts still make one jump.
  const auto jumps = static_cast<float>(std::max(numJumps, 1));

  return engine::tween::Value(target, 0, 1, duration, [=](float t) {
    // A triangle wave, once per jump. With 2 jumps it is 1 at t = 0.25 and 0 at t = 0.5; it is
    // also 0 at t = 1, so the node lands on its end.
    const float outAndBack = 1 - std::abs(1 - 2 * glm::fract(t * jumps));
    Vec3 position = engine::Lerp(start, end, t);
    position.x = engine::Lerp(start.x, end.x, Evaluate(Ease::OutQuad, t)) +
                 jumpPower * Evaluate(Ease::OutQuad, outAndBack);
    target->SetPosition(snapping ? glm::round(position) : position);
  });
}

}  // namespace quimbrell
