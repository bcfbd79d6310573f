#pragma once

#include "engine/animation/Tween.h"

namespace quimbrell {

// Flies the node to a world position in arcs that swing out sideways by `jumpPower`.
// With `isRelative`, endValue's x (and only that) is an offset from the start.
engine::Tween DOJumpVertical(engine::Ref<engine::Node> target, engine::Vec3 endValue, float jumpPower,
                             int numJumps, float duration, bool isRelative = false, bool snapping = false);

}  // namespace quimbrell
