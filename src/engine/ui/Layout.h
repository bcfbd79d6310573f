#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// Arranges the active children that have a rectangle and are not `floating`. Without a size of its own it
// fits them. Arranging waits for the end of the frame, or for RectTransform::LayoutNow.
class Layout : public WithRect<Component>, public Measured {
 public:
  // How many times any layout has arranged its children.
  static int ArrangeCount();

  void Fields(Archive& a) override;
  // Call it after changing the fields below from code.
  void OnFieldsChanged() override { Invalidate(); }

  Vec2 gap{0};
  Insets padding;
  Align align = Align::Center;

 protected:
  std::vector<RectTransform*> Items() const;
  static float Wanted(const RectTransform& item, Axis axis, float width = 0) {
    return item.Wanted(axis, width);
  }
  static bool IsStretched(const RectTransform& item, Axis axis) { return item.IsStretched(axis); }
  static bool IsFitted(const RectTransform& item, Axis axis) { return item.fitted[axis]; }
  static float Grow(const RectTransform& item) { return item.grow; }
  static void Place(RectTransform& item, const Rect& place);

 private:
  friend class RectTransform;

  virtual void Arrange(const Rect& room) = 0;

  void OnEnable() override { Invalidate(); }
  void OnDisable() override;
  void OnChildrenChanged() override { Invalidate(); }

  static void ArrangePending();
  void Schedule();
  // Also reaches the layouts that this one is an item of.
  void Invalidate();

  bool isScheduled = false;
};

// Children one after another. One that is stretched across the line fills it, and those with a `grow`
// share the room that is left along it. A column also keeps fitted children within its width.
class LineLayout : public Layout {
 public:
  float NaturalWidth() override;
  float NaturalHeight(float width) override;

 protected:
  explicit LineLayout(Axis along) : along(along) {}

 private:
  void Arrange(const Rect& room) override;
  // The items' sizes within that width, before any height is shared out.
  std::vector<Vec2> Sizes(std::span<RectTransform* const> items, float width) const;
  void Distribute(std::span<RectTransform* const> items, std::span<Vec2> sizes, Axis axis, float room) const;
  float Extent(std::span<const Vec2> sizes, Axis axis) const;

  Axis along;
};

class Row : public LineLayout {
 public:
  Row() : LineLayout(Horizontal) {}
};

class Column : public LineLayout {
 public:
  Column() : LineLayout(Vertical) {}
};

// Children in equal cells, row by row from the top.
class Grid : public Layout {
 public:
  void Fields(Archive& a) override;
  float NaturalWidth() override;
  float NaturalHeight(float width) override;

  Vec2 cell{100};
  int columns = 0;      // 0: as many as fit
  bool upward = false;  // the first row is the lowest

 private:
  void Arrange(const Rect& room) override;
  int ColumnsIn(float width) const;
  Vec2 BlockSize(int count, int perRow) const;
};

}  // namespace engine
