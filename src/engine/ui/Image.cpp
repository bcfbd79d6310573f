/*
 * Draws a sprite or plain colour over the node's rectangle, whole, filled in part, or round a
 * hole. DrawnRect picks the area and FilledPart the fraction of it, and Draw then chooses between
 * tiling, slicing and a plain rectangle. The sprite's canvas size serves as the natural size for
 * layout.
 */
#include "engine/ui/Image.h"

#include "engine/render/Painter.h"

namespace engine {
namespace {

Rect PartOf(const Rect& rect, const Rect& part) { return {PointIn(rect, part.min), PointIn(rect, part.max)}; }

// The four strips of the unit square that lie round a hole.
std::array<Rect, 4> Around(const Rect& hole) {
  // Keeps the hole inside the unit square and its high corner from falling below the low one, so
  // that no strip has a negative size.
  const Vec2 low = glm::clamp(hole.min, 0.f, 1.f);
  const Vec2 high = glm::clamp(hole.max, low, Vec2(1));
  return {Rect{{0, 0}, {1, low.y}}, Rect{{0, high.y}, {1, 1}}, Rect{{0, low.y}, {low.x, high.y}},
          Rect{{high.x, low.y}, {1, high.y}}};
}

}  // namespace

ENGINE_COMPONENT(Image);

void Image::Fields(Archive& a) {
  Graphic::Fields(a);
  a("sprite", sprite);
  a("draw", mode);
  a("pixelScale", pixelScale);
  a("fillAmount", fillAmount);
  a("fillFrom", fillFrom);
}

void Image::OnFieldsChanged() {
  const Vec2 size = sprite ? sprite->CanvasSize() : Vec2(0);
  // Layout hears of it only when the natural size differs, not for each new sprite.
  if (std::exchange(measuredSize, size) != size) rect->ContentChanged();
}

void Image::SetSprite(std::shared_ptr<Sprite> newSprite) {
  sprite = std::move(newSprite);
  OnFieldsChanged();
}

void Image::SetNativeSize() {
  if (sprite) rect->SetSize(sprite->CanvasSize());
}

float Image::NaturalWidth() { return sprite ? sprite->CanvasSize().x : 0; }

float Image::NaturalHeight(float width) {
  if (!sprite) return 0;
  const Vec2 size = sprite->CanvasSize();
  // A sliced sprite stretches between its borders and keeps its height. Another keeps its shape:
  // 200x100 at width 50 is 25 high.
  return sprite->IsSliced() ? size.y : size.y * width / size.x;
}

Rect Image::DrawnRect() const {
  const Rect whole = rect->LocalRect();
  if (mode != Mode::Fit || !sprite) return whole;
  const Vec2 room = whole.Size() / sprite->rect.Size();
  // The smaller scale fits both ways: a 100x50 sprite in 200x200 has scales 2 and 4, and is drawn
  // 200x100 in the centre.
  const Vec2 half = sprite->rect.Size() * std::min(room.x, room.y) / 2.f;
  return {whole.Center() - half, whole.Center() + half};
}

Rect Image::FilledPart() const {
  Rect part = unitRect;
  const Axis axis = fillFrom == Side::Left || fillFrom == Side::Right ? Horizontal : Vertical;
  if (fillFrom == Side::Left || fillFrom == Side::Bottom) {
    // An amount of 0.25 shows 0 to 0.25 from the left, but 0.75 to 1 from the right.
    part.max[axis] = Clamp01(fillAmount);
  } else {
    part.min[axis] = 1 - Clamp01(fillAmount);
  }
  return part;
}

void Image::Draw(Painter& painter) {
  const Rect whole = DrawnRect();
  // A hole takes precedence: the fill, tiling and slicing below are not applied.
  if (cutOut) {
    for (const Rect& strip : Around(*cutOut))
      painter.DrawRect(sprite.get(), PartOf(whole, strip), color, look, strip);
    return;
  }

  const Rect part = FilledPart();
  const Rect filled = PartOf(whole, part);
  const float pixel = sprite ? sprite->CanvasSize().x / sprite->rect.Size().x * pixelScale : 0;
  if (sprite && mode == Mode::Tile) return painter.DrawTiled(*sprite, filled, pixel, color, look);
  if (sprite && mode == Mode::Stretch && sprite->IsSliced())
    return painter.DrawSliced(*sprite, filled, pixel, color, look);
  // The same part is cut from the sprite, so a partial fill reveals it without squeezing it.
  painter.DrawRect(sprite.get(), filled, color, look, part);
}

}  // namespace engine
