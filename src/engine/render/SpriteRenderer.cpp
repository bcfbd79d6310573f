/*
 * Draws sprites, or plain rectangles, around their pivot, and draws the shapes that serve as
 * masks. RectOf settles the rectangle for drawing and for bounds alike, so the two agree.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

Rect RectOf(const Sprite* sprite, Vec2 size) {
  if (!sprite) return AroundPivot(size, Vec2(0.5f));
  // A zero size means the sprite's own: 200 pixels at 100 per unit are 2 units.
  return AroundPivot(size == Vec2(0) ? sprite->WorldSize() : size, sprite->pivot);
}

void Stretch(Painter& painter, const Sprite* sprite, const Rect& rect, Color color, Look look) {
  if (sprite && sprite->IsSliced())
    return painter.DrawSliced(*sprite, rect, 1 / sprite->pixelsPerUnit, color, look);
  painter.DrawRect(sprite, rect, color, look);
}

}  // namespace

ENGINE_COMPONENT(SpriteRenderer);
ENGINE_COMPONENT(SpriteMask);

void SpriteRenderer::Fields(Archive& a) {
  Renderer::Fields(a);
  a("sprite", sprite);
  a("size", size);
  a("tiled", tiled);
  a("plain", plain);
  a("flipX", flipX);
  a("flipY", flipY);
}

void SpriteRenderer::Draw(Painter& painter) {
  if (!sprite && !plain) return;
  // The flip mirrors about the pivot, which lies at the node's origin; LocalRect applies the same
  // one.
  painter.ScaleBy(Flip());
  const Rect rect = RectOf(sprite.get(), size);
  // Tiling wins over slicing when a sprite has both.
  if (sprite && tiled) return painter.DrawTiled(*sprite, rect, 1 / sprite->pixelsPerUnit, color, look);
  Stretch(painter, sprite.get(), rect, color, look);
}

Rect SpriteRenderer::LocalRect() const {
  return Project(glm::scale(Mat4(1), Vec3(Flip(), 1)), RectOf(sprite.get(), size));
}

Bounds SpriteRenderer::WorldBounds() const {
  const Corners corners = CornersOf(LocalRect());
  const auto at = [&](Vec2 corner) {
    const Vec3 point = node->ToWorld(Vec3(corner, 0));
    return Bounds{point, point};
  };
  // Starts from a real corner, so the node's origin isn't drawn into the bounds. All four are
  // needed, as the node may be rotated.
  Bounds bounds = at(corners[0]);
  for (const Vec2 corner : corners) bounds.Enclose(at(corner));
  return bounds;
}

void SpriteMask::Fields(Archive& a) {
  a("sprite", sprite);
  a("size", size);
}

void SpriteMask::Enlist(const Brush& brush, DrawList& list) { list.AddMask(*this, brush); }

void SpriteMask::Draw(Painter& painter) {
  Stretch(painter, sprite.get(), RectOf(sprite.get(), size), Color{}, Look::Normal);
}

}  // namespace engine
