#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>

// Space is left-handed: x right, y up, z away from the viewer. Angles are in degrees.
namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  // "#rgb", "#rrggbb", "#rrggbbaa", "white", "black" or "clear". Throws on anything else.
  static Color Parse(std::string_view text);

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool operator==(const Rect&) const = default;
};

struct Bounds {
  Vec3 min{0};
  Vec3 max{0};

  Vec3 Size() const { return max - min; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  void Enclose(const Bounds& other) { *this = {glm::min(min, other.min), glm::max(max, other.max)}; }
};

inline float Clamp01(float value) { return std::clamp(value, 0.f, 1.f); }

// Not clamped: a t outside 0 to 1 extrapolates.
template <class T>
T Lerp(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}
inline Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

// Euler angles turn about z first, then x, then y. ToEuler answers in [0, 360).
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(const Quat& rotation);

}  // namespace engine
