/*
 * Ages and extends a list of points at each draw, then joins neighbours with quads in screen
 * space, so nothing shows until there are two points.
 */
#include "engine/render/Trail.h"

#include "engine/render/Painter.h"

namespace engine {

ENGINE_COMPONENT(Trail);

void Trail::Fields(Archive& a) {
  Renderer::Fields(a);
  a("sprite", sprite);
  a("time", time);
  a("width", width);
  a("endWidth", endWidth);
  a("endTint", endColor);
  a("emitting", emitting);
}

void Trail::Follow(double now) {
  // With time at 0 only the point added below can remain, so Draw's loop never runs and ribAt
  // never divides by zero.
  std::erase_if(points, [&](const Point& point) { return now - point.time >= time; });
  const Vec3 position = node->Position();
  // A node at rest adds no point, so its trail runs out.
  if (emitting && (points.empty() || points.back().position != position)) points.push_back({position, now});
}

void Trail::Draw(Painter& painter) {
  Follow(Time::Now());
  const float scale = painter.Scale();
  painter.UseScreenSpace();

  // The ribbon's cross-section at one point.
  struct Rib {
    Vec2 left, right;
    Color color;
    float age;
  };
  const auto ribAt = [&](size_t i) {
    const auto onScreen = [&](size_t index) { return painter.WorldToScreen(points[index].position); };
    // From the previous point to the next, clamped at the ends: of three points, 0 to 1, 0 to 2, 1
    // to 2. Neighbouring quads share a rib and meet without a gap.
    const Vec2 along = onScreen(std::min(i + 1, points.size() - 1)) - onScreen(i > 0 ? i - 1 : 0);
    const float age = float(Time::Now() - points[i].time) / time;
    // The floor avoids dividing by zero where both points fall on one spot of the screen.
    const Vec2 across = Vec2(-along.y, along.x) / std::max(glm::length(along), 1e-3f) *
                        Lerp(width, endWidth, age) * scale / 2.f;
    return Rib{onScreen(i) + across, onScreen(i) - across, color * Lerp(Color{}, endColor, age), age};
  };

  for (size_t i = 1; i < points.size(); ++i) {
    const Rib tail = ribAt(i - 1);
    const Rib head = ribAt(i);
    painter.DrawQuad(sprite.get(), {tail.right, tail.left, head.left, head.right},
                     {tail.color, tail.color, head.color, head.color}, look,
                     {{1 - tail.age, 0}, {1 - head.age, 1}});
  }
}

}  // namespace engine
