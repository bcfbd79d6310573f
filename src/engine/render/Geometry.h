#pragma once

#include "engine/base/Math.h"
#include "engine/records/Archive.h"

namespace engine {

// Authored as "all", "horizontal vertical" or "left top right bottom".
struct Insets {
  float left = 0, top = 0, right = 0, bottom = 0;

  Vec2 Low() const { return {left, bottom}; }
  Vec2 High() const { return {right, top}; }
  Vec2 Size() const { return Low() + High(); }
  Rect Shrink(const Rect& rect) const { return {rect.min + Low(), rect.max - High()}; }
  bool operator==(const Insets&) const = default;
};

ENGINE_DECLARE_CODEC(Insets);

ENGINE_ENUM(Align, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight);

// From (0, 0) for the bottom left to (1, 1) for the top right.
inline Vec2 Fractions(Align align) { return Vec2(int(align) % 3, int(align) / 3) / 2.f; }

// Bottom-left, top-left, top-right, bottom-right.
using Corners = std::array<Vec2, 4>;

inline constexpr Rect unitRect{{0, 0}, {1, 1}};

inline Corners CornersOf(const Rect& r) {
  return {r.min, Vec2(r.min.x, r.max.y), r.max, Vec2(r.max.x, r.min.y)};
}
inline Vec2 PointIn(const Rect& rect, Vec2 fractions) { return rect.min + rect.Size() * fractions; }
inline Rect AroundPivot(Vec2 size, Vec2 pivot) { return {-size * pivot, size * (1.f - pivot)}; }
inline Rect Intersection(const Rect& a, const Rect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}
inline bool HasArea(const Rect& rect) { return rect.min.x < rect.max.x && rect.min.y < rect.max.y; }
inline bool Overlap(const Rect& a, const Rect& b) { return HasArea(Intersection(a, b)); }

Rect Enclosing(const Corners& corners);
// The upright rectangle round a transformed one.
Rect Project(const Mat4& matrix, const Rect& rect);
// The point of the plane z = 0 that the matrix takes to `projected`. None if the plane is seen edge on.
std::optional<Vec2> Unproject(const Mat4& matrix, Vec2 projected);

struct Ray {
  Vec3 At(float distance) const { return origin + direction * distance; }

  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
};

}  // namespace engine
