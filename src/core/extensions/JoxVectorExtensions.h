/*
 * Copies a vector with one coordinate replaced; the caller's own vector stays as it was.
 */
#pragma once

#include "engine/base/Math.h"

namespace quimbrell {

inline engine::Vec3 ReplaceX(engine::Vec3 vector, float x) { return {x, vector.y, vector.z}; }
inline engine::Vec3 ReplaceY(engine::Vec3 vector, float y) { return {vector.x, y, vector.z}; }
inline engine::Vec3 ReplaceZ(engine::Vec3 vector, float z) { return {vector.x, vector.y, z}; }

}  // namespace quimbrell
