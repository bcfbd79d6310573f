/*
 * Reads colours from text and converts between Euler angles and quaternions, with both directions
 * keeping to the same turning order.
 */
#include "engine/base/Math.h"

#include "engine/base/Log.h"

namespace engine {

Color Color::Parse(std::string_view text) {
  if (text == "white") return {1, 1, 1, 1};
  if (text == "black") return {0, 0, 0, 1};
  if (text == "clear") return {0, 0, 0, 0};

  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  const bool hasShape = text.starts_with('#') && (text.size() == 4 || text.size() == 7 || text.size() == 9);
  // Parsing must reach the end of the text, which refuses a stray character after valid digits, as
  // in "#12345g".
  if (!hasShape || std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
    throw Error("\"{}\" is not a colour such as #rrggbb", text);
  }
  // One hex digit a channel, so 15 is full: "#f80" gives 1, 8/15 and 0.
  if (text.size() == 4) return {(bits >> 8) / 15.f, (bits >> 4 & 15) / 15.f, (bits & 15) / 15.f, 1};
  // Appends an opaque alpha, so that six digits are read like eight: ff8000 becomes ff8000ff.
  if (text.size() == 7) bits = bits << 8 | 255;
  return {(bits >> 24) / 255.f, (bits >> 16 & 255) / 255.f, (bits >> 8 & 255) / 255.f, (bits & 255) / 255.f};
}

Quat FromEuler(Vec3 degrees) {
  const Vec3 angles = glm::radians(degrees);
  const Quat roll = glm::angleAxis(angles.z, Vec3(0, 0, 1));
  if (degrees.x == 0 && degrees.y == 0) return roll;
  // The rightmost factor turns first.
  return glm::angleAxis(angles.y, Vec3(0, 1, 0)) * glm::angleAxis(angles.x, Vec3(1, 0, 0)) * roll;
}

Vec3 ToEuler(const Quat& rotation) {
  const glm::mat3 m = glm::mat3_cast(rotation);
  // Rounding can carry the sine slightly past 1, where asin would give NaN; hence the clamp.
  Vec3 angles(std::asin(std::clamp(-m[2][1], -1.f, 1.f)), 0, 0);
  if (std::abs(m[2][1]) < 0.999999f) {
    angles.y = std::atan2(m[2][0], m[2][2]);
    angles.z = std::atan2(m[0][1], m[1][1]);
  } else {
    angles.y = std::atan2(-m[0][2], m[0][0]);  // straight up or down: y and z turn about the same axis
  }
  angles = glm::degrees(angles);
  for (int axis = 0; axis < 3; ++axis) {
    // -90 becomes 270. A tiny negative such as -0.000001 loses its sign instead, since adding 360
    // would round to 360 itself, outside the promised range.
    angles[axis] = angles[axis] < -1e-4f ? angles[axis] + 360 : std::abs(angles[axis]);
  }
  return angles;
}

}  // namespace engine
