/*
 * Sizes and places the children of rows, columns and grids in a deferred pass over one shared
 * list. A change queues the layout, and ArrangePending later refreshes its rectangle, takes off
 * the padding and lets Arrange hand out places. Placing an item can queue a layout further in,
 * which the same pass then reaches. The natural sizes answer the reverse question: how large the
 * items would make the layout.
 */
#include "engine/ui/Layout.h"

#include "engine/Loop.h"

namespace engine {
namespace {

std::vector<Ref<Layout>> pending;
bool isArranging = false;
int arrangeCount = 0;

[[maybe_unused]] const bool hooked = [] {
  Loop::On(Phase::Layout).Subscribe(Owner::Forever(), RectTransform::LayoutNow);
  return true;
}();

}  // namespace

ENGINE_COMPONENT(Row);
ENGINE_COMPONENT(Column);
ENGINE_COMPONENT(Grid);

int Layout::ArrangeCount() { return arrangeCount; }

void Layout::Fields(Archive& a) {
  a("gap", gap);
  a("padding", padding);
  a("align", align);
}

void Layout::OnDisable() {
  if (IsEnabled()) return;
  for (RectTransform* item : Items()) item->assignedSize.reset();
}

std::vector<RectTransform*> Layout::Items() const {
  std::vector<RectTransform*> items;
  for (const auto& child : node->ChildList()) {
    RectTransform* item = child->IsActiveSelf() ? child->Get<RectTransform>().Get() : nullptr;
    if (item && !item->floating) items.push_back(item);
  }
  return items;
}

// The size goes in before Resolve, which then adopts it and leaves the position alone. The
// position comes last: the point of `place` at the item's pivot.
void Layout::Place(RectTransform& item, const Rect& place) {
  item.assignedSize = place.Size();
  item.Resolve();
  item.node->localPosition = Vec3(PointIn(place, item.Pivot()), item.node->localPosition.z);
}

void Layout::Schedule() {
  if (!std::exchange(isScheduled, true)) pending.emplace_back(this);
}

void Layout::Invalidate() {
  // A fitted layout changes size with its items, so the layout around it must arrange again too.
  // Queuing that one first lets it size this one beforehand.
  if (Layout* outer = glm::any(rect->fitted) ? rect->ManagingLayout() : nullptr) outer->Invalidate();
  Schedule();
}

void Layout::ArrangePending() {
  // The emptiness test comes first, or an early return would leave the flag set and block all
  // later passes.
  if (pending.empty() || std::exchange(isArranging, true)) return;
  // Arranging schedules the inner layouts that it resizes, so the list grows meanwhile.
  for (size_t i = 0; i < pending.size(); ++i) {
    Layout* layout = pending[i].Get();
    if (!layout) continue;
    // If the rectangle changes, Resolve asks to schedule this same layout. The flag is still set
    // then, so it is not queued twice.
    layout->rect->Resolve();
    layout->isScheduled = false;
    if (!layout->IsEnabled()) continue;
    layout->Arrange(layout->padding.Shrink(layout->rect->resolved));
    ++arrangeCount;
  }
  pending.clear();
  isArranging = false;
}

float LineLayout::NaturalWidth() {
  std::vector<Vec2> sizes;
  for (const RectTransform* item : Items()) sizes.emplace_back(Wanted(*item, Horizontal), 0);
  return Extent(sizes, Horizontal) + padding.Size().x;
}

float LineLayout::NaturalHeight(float width) {
  return Extent(Sizes(Items(), width - padding.Size().x), Vertical) + padding.Size().y;
}

std::vector<Vec2> LineLayout::Sizes(std::span<RectTransform* const> items, float width) const {
  std::vector<Vec2> sizes;
  for (const RectTransform* item : items) sizes.emplace_back(Wanted(*item, Horizontal), 0);
  Distribute(items, sizes, Horizontal, width);
  // Heights come after the widths are shared out, as a wrapped text's height depends on its width.
  for (size_t i = 0; i < items.size(); ++i) sizes[i].y = Wanted(*items[i], Vertical, sizes[i].x);
  return sizes;
}

void LineLayout::Distribute(std::span<RectTransform* const> items, std::span<Vec2> sizes, Axis axis,
                            float room) const {
  if (axis != along) {
    for (size_t i = 0; i < items.size(); ++i) {
      const bool overflows = axis == Horizontal && IsFitted(*items[i], axis) && sizes[i].x > room;
      if (overflows || IsStretched(*items[i], axis)) sizes[i][axis] = room;
    }
    return;
  }

  float shares = 0;
  for (const RectTransform* item : items) shares += Grow(*item);
  if (shares <= 0) return;
  // Room 300, gap 10, items 50 and 100 with `grow` 1 and 3: 140 is spare, so they end at 85 and
  // 205. A negative spare shrinks them by the same shares, down to 0.
  const float spare = room - Extent(sizes, axis);
  for (size_t i = 0; i < items.size(); ++i) {
    sizes[i][axis] = std::max(0.f, sizes[i][axis] + spare * Grow(*items[i]) / shares);
  }
}

float LineLayout::Extent(std::span<const Vec2> sizes, Axis axis) const {
  if (sizes.empty()) return 0;
  float extent = axis == along ? gap[axis] * float(sizes.size() - 1) : 0;
  for (const Vec2 size : sizes) extent = axis == along ? extent + size[axis] : std::max(extent, size[axis]);
  return extent;
}

void LineLayout::Arrange(const Rect& room) {
  const std::vector<RectTransform*> items = Items();
  std::vector<Vec2> sizes = Sizes(items, room.Size().x);
  Distribute(items, sizes, Vertical, room.Size().y);

  const Vec2 alignment = Fractions(align);
  const float extent = Extent(sizes, along);
  const float start = room.min[along] + (room.Size()[along] - extent) * alignment[along];
  float used = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    Vec2 corner = room.min + (room.Size() - sizes[i]) * alignment;
    // A column fills from its top. Items 40 and 20 with gap 10 have an extent of 70, and lie at 30
    // and 0 above the start.
    corner[along] = start + (along == Horizontal ? used : extent - used - sizes[i].y);
    Place(*items[i], {corner, corner + sizes[i]});
    used += sizes[i][along] + gap[along];
  }
}

void Grid::Fields(Archive& a) {
  Layout::Fields(a);
  a("cell", cell);
  a("columns", columns);
  a("upward", upward);
}

float Grid::NaturalWidth() {
  const int count = int(Items().size());
  return BlockSize(count, columns > 0 ? columns : std::max(count, 1)).x + padding.Size().x;
}

float Grid::NaturalHeight(float width) {
  return BlockSize(int(Items().size()), ColumnsIn(width - padding.Size().x)).y + padding.Size().y;
}

int Grid::ColumnsIn(float width) const {
  // n cells have n - 1 gaps, hence the added gap: cells of 100 with gap 10 in 320 give 330 / 110 =
  // 3. The 0.01 absorbs rounding.
  return columns > 0 ? columns : std::max(1, int((width + gap.x + 0.01f) / std::max(cell.x + gap.x, 1.f)));
}

Vec2 Grid::BlockSize(int count, int perRow) const {
  if (count == 0) return Vec2(0);
  return Vec2(std::min(count, perRow), (count + perRow - 1) / perRow) * (cell + gap) - gap;
}

void Grid::Arrange(const Rect& room) {
  const std::vector<RectTransform*> items = Items();
  const int perRow = ColumnsIn(room.Size().x);
  const Vec2 block = BlockSize(int(items.size()), perRow);
  const Vec2 start = room.min + (room.Size() - block) * Fractions(align);
  for (int i = 0; i < int(items.size()); ++i) {
    Vec2 offset = Vec2(i % perRow, i / perRow) * (cell + gap);
    // Mirrors the rows, which were counted from the bottom.
    if (!upward) offset.y = block.y - cell.y - offset.y;
    Place(*items[i], {start + offset, start + offset + cell});
  }
}

}  // namespace engine
