/*
 * Turns the scenes' draw list into painter calls. Draw rebuilds the list, then cuts its steps, in
 * order, into runs that share view, masking and mask scope. DrawMasked can therefore judge a whole
 * run by its first step and draw its masks once.
 */
#include "engine/render/ScenePainter.h"

#include "engine/render/Screen.h"

namespace engine {

void ScenePainter::Draw(Device& device) {
  list.Build(DrawList::Purpose::Drawing);
  painter.Begin(device, Screen::Size(), list.Background());

  for (Steps rest = list.Steps(); !rest.empty();) {
    // A run holds at least its first step, so the loop always moves on.
    size_t count = 1;
    while (count < rest.size() && AreMaskedAlike(rest[0], rest[count])) ++count;
    if (rest[0].item->masking == Masking::None) {
      DrawPlain(rest.first(count));
    } else {
      DrawMasked(rest.first(count));
    }
    rest = rest.subspan(count);
  }
  painter.End();
}

bool ScenePainter::AreMaskedAlike(const DrawList::Step& a, const DrawList::Step& b) const {
  return a.view == b.view && a.item->masking == b.item->masking &&
         list.MaskScope(a.item->brush.group) == list.MaskScope(b.item->brush.group);
}

void ScenePainter::DrawPlain(Steps steps) {
  for (const DrawList::Step& step : steps) {
    painter.Use(step.item->brush, list.WorldToScreen(step));
    Protect([&] { step.item->visual->Draw(painter); });
  }
}

void ScenePainter::DrawMasked(Steps steps) {
  const DrawList::Item& first = *steps[0].item;
  const auto applies = [&](const DrawList::Item& mask) {
    return list.IsWithin(first.brush.group, mask.brush.group);
  };
  // With no mask over the run, everything counts as outside: Outside draws plainly and the other
  // masking draws nothing.
  if (std::ranges::none_of(list.Masks(), applies)) {
    if (first.masking == Masking::Outside) DrawPlain(steps);
    return;
  }

  painter.BeginMasked();
  DrawPlain(steps);
  painter.BeginMask();
  for (const DrawList::Item& mask : list.Masks()) {
    if (!applies(mask)) continue;
    const bool isOverlay = mask.brush.space == Brush::Space::Overlay;
    // An overlay mask gets the identity in place of the view's matrix; other masks share the view
    // of the run they cut.
    painter.Use({.toWorld = mask.brush.toWorld}, isOverlay ? Mat4(1) : list.WorldToScreen(steps[0]));
    mask.visual->Draw(painter);
  }
  painter.EndMasked(first.masking);
}

}  // namespace engine
