#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/ui/Widget.h"

namespace engine {

// A window on a larger `content`, which is dragged, flung or wheeled, and springs back from its ends.
class ScrollView : public TouchArea, public PressHandler, public DragHandler, public WheelHandler {
 public:
  void Fields(Archive& a) override;
  void Style(Brush& brush, DrawList& list) override;
  void OnPointerDown(const PointerEvent& event) override { StopMovement(); }
  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override { isDragged = false; }
  void OnWheel(const PointerEvent& event) override;

  // 0 at the left or the bottom and 1 at the right or the top; beyond those while it is pulled past an end.
  float NormalizedPosition(Axis axis) const;
  void SetNormalizedPosition(Axis axis, float position);
  // The normalised position that brings a descendant as near to the middle as it can come.
  float PositionCentering(const RectTransform& target, Axis axis) const;
  void CenterOn(const RectTransform& target);
  void StopMovement() { velocity = Vec2(0); }

  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool elastic = true;
  Event<> onScrolled;

 protected:
  void OnDisable() override;

 private:
  void OnLateUpdate() override;

  Vec2 Freedom() const { return {horizontal, vertical}; }
  Rect InView(const RectTransform& descendant) const;
  // The content's rectangle, grown to the view's size where it is smaller.
  Rect ContentRect() const;
  // The way back within the limits, were the content first moved by `shift`.
  Vec2 Overshoot(Vec2 shift) const;
  void Shift(Vec2 shift);

  bool isDragged = false;
  Vec2 pull{0};  // how much further the finger has gone than the content
  Vec2 velocity{0};
};

}  // namespace engine
