#pragma once

#include "engine/render/Visual.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A piece of UI that shows nothing by itself.
using Widget = WithRect<Visual>;

// A piece of UI that is drawn, in the order of the hierarchy under its canvas.
class Graphic : public WithRect<Drawable> {
 public:
  void Fields(Archive& a) override;
  void Enlist(const Brush& brush, DrawList& list) override;
  bool TakesTouchAt(Vec2 localPoint) const override;

  bool touchable = true;  // takes the touches on its rectangle; off by default for labels
};

// An unseen rectangle that takes touches.
class TouchArea : public Widget {
 public:
  void Fields(Archive& a) override { a("touchMargin", touchMargin); }
  void Enlist(const Brush& brush, DrawList& list) override;
  bool TakesTouchAt(Vec2 localPoint) const override;

  float touchMargin = 0;  // reaches this far beyond the rectangle
};

// Fades or switches off its node and all below.
class CanvasGroup : public Widget {
 public:
  void Fields(Archive& a) override;
  void Style(Brush& brush, DrawList& list) override;

  float alpha = 1;
  bool interactable = true;   // off: the controls take touches but do nothing
  bool blocksTouches = true;  // off: touches go through
};

// Cuts its node and all below to its rectangle, for drawing and for touches.
class ClipRect : public Widget {
 public:
  void Style(Brush& brush, DrawList& list) override;

  static void Apply(const RectTransform& rect, Brush& brush);
};

}  // namespace engine
