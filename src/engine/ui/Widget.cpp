/*
 * The widgets here put themselves on the draw list, answer whether a point touches them, or alter
 * the brush. Alpha, touchability and clipping are combined with what the brush already holds, so
 * nested groups and clips add up.
 */
#include "engine/ui/Widget.h"

#include "engine/render/DrawList.h"

namespace engine {

ENGINE_COMPONENT(TouchArea);
ENGINE_COMPONENT(CanvasGroup);
ENGINE_COMPONENT(ClipRect);

void Graphic::Fields(Archive& a) {
  Drawable::Fields(a);
  a("touchable", touchable);
}

void Graphic::Enlist(const Brush& brush, DrawList& list) {
  if (brush.space != Brush::Space::World) list.Add(*this, brush, nullptr, masking);
}

bool Graphic::TakesTouchAt(Vec2 localPoint) const {
  return touchable && rect->LocalRect().Contains(localPoint);
}

void TouchArea::Enlist(const Brush& brush, DrawList& list) {
  if (brush.space != Brush::Space::World) list.Add(*this, brush);
}

bool TouchArea::TakesTouchAt(Vec2 localPoint) const {
  const Rect area = rect->LocalRect();
  // A 100 by 40 rectangle with a margin of 10 takes touches over 120 by 60.
  return Rect{area.min - touchMargin, area.max + touchMargin}.Contains(localPoint);
}

void CanvasGroup::Fields(Archive& a) {
  a("alpha", alpha);
  a("interactable", interactable);
  a("blocksTouches", blocksTouches);
}

void CanvasGroup::Style(Brush& brush, DrawList& list) {
  // Two nested groups at 0.5 draw their content at 0.25.
  brush.alpha *= Clamp01(alpha);
  brush.touchable &= blocksTouches;
}

void ClipRect::Style(Brush& brush, DrawList& list) { Apply(*rect, brush); }

void ClipRect::Apply(const RectTransform& rect, Brush& brush) {
  const Rect screen = Project(brush.WorldToScreen() * brush.toWorld, rect.LocalRect());
  // The first clip starts from its own rectangle; a nested one can only shrink the area.
  brush.clip = Intersection(brush.clip.value_or(screen), screen);
}

}  // namespace engine
