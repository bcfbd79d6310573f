#pragma once

#include "engine/render/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Layout;

// Where a rectangle hangs in its parent: at one of nine points, or stretched along an edge, across the
// middle, or over all of it.
ENGINE_ENUM(Anchor, BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight,
            StretchBottom, StretchX, StretchTop, StretchLeft, StretchY, StretchRight, Stretch);

enum Axis { Horizontal, Vertical };

// A component whose content has a size of its own.
class Measured {
 public:
  virtual float NaturalWidth() = 0;
  virtual float NaturalHeight(float width) = 0;

 protected:
  ~Measured() = default;
};

// A node's rectangle, anchored in that of its nearest ancestor that has one.
//
// The node's position is the pivot's, and stays the truth: move the node in any way, and the anchored
// position follows. An axis whose size is left at 0 fits the content: a row's children, a label's text, an
// image's sprite.
class RectTransform : public Component {
 public:
  // Finishes all pending layout, so that the children of rows and columns are in place. The loop does this
  // before drawing, and so does every getter below.
  static void LayoutNow();

  void Fields(Archive& a) override;
  void OnFieldsChanged() override;

  // The pivot's offset from the anchor.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);

  Vec2 Size() const;
  // An axis that is set no longer fits its content. A stretched one keeps its anchors and changes its inset.
  void SetSize(Vec2 newSize);
  void SetSize(Axis axis, float length);
  void FitContent(Axis axis);
  void SetMaxSize(Vec2 limit);

  Vec2 Pivot() const;
  Vec2 AnchorMin() const;
  Vec2 AnchorMax() const;
  const Insets& Inset() const { return inset; }
  // These keep the anchored position, so the rectangle moves.
  void SetPivot(Vec2 fractions);
  void SetAnchor(Anchor preset);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetInset(const Insets& newInset);

  Rect LocalRect() const;
  Rect WorldRect() const;
  Rect ScreenRect() const;

  // Between this rectangle's own space and the screen. To meet something that a camera shows, go through
  // Camera::WorldToScreen or ScreenToWorld.
  Vec2 LocalToScreen(Vec2 local) const;
  Vec2 ScreenToLocal(Vec2 screen) const;
  Vec2 ScreenPosition() const { return LocalToScreen({0, 0}); }
  void SetScreenPosition(Vec2 screen);

  // For Measured components, when their natural size may have changed.
  void ContentChanged();

 private:
  friend class Canvas;
  friend class Layout;

  void OnEnable() override;
  void OnParentChanged(bool keptWorldPose) override;

  RectTransform* ParentRect() const;
  Layout* ManagingLayout() const;
  Mat4 LocalToScreenMatrix() const;
  bool IsStretched(Axis axis) const { return AnchorMin()[axis] != AnchorMax()[axis]; }
  // The length that it would take by itself; a height depends on the width.
  float Wanted(Axis axis, float width) const;
  void Changed();
  void Resolve();
  static void ResolveBelow(const Node& parent);

  Anchor anchor = Anchor::Center;
  std::optional<Vec2> anchorMin, anchorMax;  // in place of the preset's
  std::optional<Vec2> pivot;                 // by default, at the anchor
  Insets inset;                              // on stretched axes
  Vec2 size{0};
  Vec2 minSize{0}, maxSize{0};  // for a fitted axis; 0 is no limit
  float grow = 0;               // its share of the room that is left in a row or column
  bool floating = false;        // not arranged by its parent's layout

  // The anchored position as templates and clips see it, and as it was when they last did.
  Vec2 pos{0};
  Vec2 appliedPos{0};

  glm::bvec2 fitted{true};
  std::optional<Vec2> assignedSize;  // by the parent's layout
  std::optional<Vec2> screenSize;    // while it is an outermost canvas's
  Rect resolved;
  Vec2 anchorPoint{0};  // in the parent node's space
};

// Gives a component's node a rectangle.
template <class Base>
class WithRect : public Base {
 public:
  RectTransform* rect = nullptr;  // never null from OnCreate on

 protected:
  void OnCreate() override { rect = this->node->template GetOrAdd<RectTransform>().Get(); }
};

}  // namespace engine
