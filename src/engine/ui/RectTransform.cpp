/*
 * Keeps each node's rectangle in step with its parent's, its content and any layout that arranges
 * it. Setters store a value and call Changed, which drops the layout's size, tells that layout and
 * runs Resolve. Resolve works out the anchor point and the size, moves the node along with its
 * anchor, and goes on to the rectangles below only if its own has changed. Public getters of
 * geometry finish pending layout first, while Resolve reads `resolved` directly.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace engine {
namespace {

Rect AnchorsOf(Anchor preset) {
  const int index = int(preset);
  // The arithmetic relies on the order of the enum: the first nine presets match Align, and the
  // stretched ones follow in threes. StretchTop is 11, and 11 % 3 / 2 gives 1, the top edge.
  if (preset < Anchor::StretchBottom) return {Fractions(Align(index)), Fractions(Align(index))};
  if (preset == Anchor::Stretch) return unitRect;
  const float across = float(index % 3) / 2;
  return preset < Anchor::StretchLeft ? Rect{{0, across}, {1, across}} : Rect{{across, 0}, {across, 1}};
}

// Where a layout and an image share a node, the image is the layout's background.
Measured* ContentOf(const Node& node) {
  Measured* content = nullptr;
  for (const auto& component : node.ComponentList()) {
    auto* measured = dynamic_cast<Measured*>(component.get());
    if (measured && (!content || dynamic_cast<Layout*>(component.get()))) content = measured;
  }
  return content;
}

}  // namespace

ENGINE_COMPONENT(RectTransform);

// Called while layouts are being arranged, this returns at once, so getters then read the
// rectangles as they stand.
void RectTransform::LayoutNow() { Layout::ArrangePending(); }

void RectTransform::Fields(Archive& a) {
  // Code may have moved the node since; a value that was written and is not yet applied must stay.
  if (appliedPos == pos) appliedPos = pos = Vec2(node->localPosition) - anchorPoint;
  a("anchor", anchor);
  a("anchorMin", anchorMin);
  a("anchorMax", anchorMax);
  a("pivot", pivot);
  a("pos", pos);
  a("size", size);
  a("inset", inset);
  a("minSize", minSize);
  a("maxSize", maxSize);
  a("grow", grow);
  a("floating", floating);
}

void RectTransform::OnFieldsChanged() {
  for (const Axis axis : {Horizontal, Vertical}) {
    // A zero leaves `fitted` as it was, so an axis that SetSize put at 0 stays at 0 and does not
    // start to fit its content.
    if (size[axis] != 0) fitted[axis] = false;
    // Uses the old anchor point. If Changed then finds a new one, Resolve shifts the node by the
    // difference, and the anchored position still comes out as `pos`.
    if (appliedPos[axis] != pos[axis]) node->localPosition[axis] = anchorPoint[axis] + pos[axis];
  }
  appliedPos = pos;
  Changed();
}

void RectTransform::OnEnable() { Changed(); }

void RectTransform::OnParentChanged(bool keptWorldPose) {
  const Vec3 position = node->localPosition;
  Changed();
  // Resolve has moved the node to keep its anchored position under the new parent. Keeping the
  // world pose means undoing that.
  if (keptWorldPose) node->localPosition = position;
}

Vec2 RectTransform::AnchoredPosition() const {
  LayoutNow();
  return Vec2(node->localPosition) - anchorPoint;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  node->localPosition = Vec3(anchorPoint + position, node->localPosition.z);
}

Vec2 RectTransform::Size() const {
  LayoutNow();
  return resolved.Size();
}

void RectTransform::SetSize(Vec2 newSize) {
  for (const Axis axis : {Horizontal, Vertical}) SetSize(axis, newSize[axis]);
}

void RectTransform::SetSize(Axis axis, float length) {
  if (IsStretched(axis)) {
    // Splitting the excess by the pivot keeps the pivot's point still. From 300 to 200 with a
    // pivot of 0.25, the insets grow by 25 and 75, and the pivot stays 75 from the old edge.
    const float excess = resolved.Size()[axis] - length;
    (axis == Horizontal ? inset.left : inset.bottom) += excess * Pivot()[axis];
    (axis == Horizontal ? inset.right : inset.top) += excess * (1 - Pivot()[axis]);
  } else if (!fitted[axis] && size[axis] == length) {
    return;
  }
  size[axis] = length;
  fitted[axis] = false;
  Changed();
}

void RectTransform::FitContent(Axis axis) {
  // Must be 0, because Wanted prefers any other size to the content's.
  size[axis] = 0;
  fitted[axis] = true;
  Changed();
}

void RectTransform::SetMaxSize(Vec2 limit) {
  maxSize = limit;
  Changed();
}

// The default follows the preset alone, so SetAnchors does not move it.
Vec2 RectTransform::Pivot() const { return pivot.value_or(AnchorsOf(anchor).Center()); }
Vec2 RectTransform::AnchorMin() const { return anchorMin.value_or(AnchorsOf(anchor).min); }
Vec2 RectTransform::AnchorMax() const { return anchorMax.value_or(AnchorsOf(anchor).max); }

void RectTransform::SetPivot(Vec2 fractions) {
  pivot = fractions;
  Changed();
}

void RectTransform::SetAnchor(Anchor preset) {
  anchor = preset;
  // Left in place, these would still override the preset.
  anchorMin = anchorMax = std::nullopt;
  Changed();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin = min;
  anchorMax = max;
  Changed();
}

void RectTransform::SetInset(const Insets& newInset) {
  inset = newInset;
  Changed();
}

Rect RectTransform::LocalRect() const {
  LayoutNow();
  return resolved;
}

Rect RectTransform::WorldRect() const {
  // Taken before the world matrix is read, since finishing the layout may move the node.
  const Rect local = LocalRect();
  return Project(node->WorldMatrix(), local);
}

Rect RectTransform::ScreenRect() const { return Project(LocalToScreenMatrix(), LocalRect()); }

Mat4 RectTransform::LocalToScreenMatrix() const {
  LayoutNow();
  const Ref<Canvas> canvas = Canvas::Of(*node);
  return canvas ? canvas->WorldToScreenMatrix() * node->WorldMatrix() : node->WorldMatrix();
}

Vec2 RectTransform::LocalToScreen(Vec2 local) const { return LocalToScreenMatrix() * Vec4(local, 0, 1); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
  return Unproject(LocalToScreenMatrix(), screen).value_or(Vec2(0));
}

void RectTransform::SetScreenPosition(Vec2 screen) {
  const Ref<Canvas> canvas = Canvas::Of(*node);
  node->SetPosition(canvas ? canvas->ScreenToWorld(screen) : Vec3(screen, 0));
}

void RectTransform::ContentChanged() {
  if (glm::any(fitted)) Changed();
}

RectTransform* RectTransform::ParentRect() const {
  const Ref<Node> parent = node->Parent();
  return parent ? parent->GetInParent<RectTransform>().Get() : nullptr;
}

Layout* RectTransform::ManagingLayout() const {
  const Ref<Node> parent = node->Parent();
  Layout* layout = parent && !floating ? parent->Get<Layout>().Get() : nullptr;
  return layout && layout->IsEnabled() ? layout : nullptr;
}

float RectTransform::Wanted(Axis axis, float width) const {
  if (!fitted[axis] || size[axis] != 0) return size[axis];
  Measured* content = ContentOf(*node);
  const float natural = !content             ? 0
                        : axis == Horizontal ? content->NaturalWidth()
                                             : content->NaturalHeight(width);
  // The minimum is applied last and wins: a natural 300 with a maximum of 200 and a minimum of 250
  // gives 250.
  return std::max(minSize[axis], maxSize[axis] > 0 ? std::min(natural, maxSize[axis]) : natural);
}

void RectTransform::Changed() {
  // An item keeps its place until the layout arranges it again, and takes the size that it wants meanwhile.
  assignedSize.reset();
  if (Layout* layout = ManagingLayout()) layout->Invalidate();
  Resolve();
}

void RectTransform::Resolve() {
  const RectTransform* parent = ParentRect();
  const Rect around = parent ? parent->resolved : Rect{};
  const Rect anchors{PointIn(around, AnchorMin()), PointIn(around, AnchorMax())};
  const Rect stretched = inset.Shrink(anchors);

  Vec2 newSize(0);
  Vec2 newAnchorPoint = anchors.min;
  // Horizontal has to come first, as Wanted needs newSize.x to find the height.
  for (const Axis axis : {Horizontal, Vertical}) {
    if (IsStretched(axis)) newAnchorPoint[axis] = PointIn(stretched, Pivot())[axis];
    newSize[axis] = assignedSize        ? (*assignedSize)[axis]
                    : IsStretched(axis) ? std::max(stretched.Size()[axis], 0.f)
                                        : Wanted(axis, newSize.x);
  }
  // The node moves as far as its anchor point does, which keeps the anchored position. With an
  // assigned size the position belongs to Layout::Place, so only the anchor point is updated.
  const Vec2 shift = newAnchorPoint - std::exchange(anchorPoint, newAnchorPoint);
  if (!assignedSize) node->localPosition += Vec3(shift, 0);

  const Rect newRect = AroundPivot(screenSize.value_or(newSize), Pivot());
  // Stopping at an unchanged rectangle spares the whole subtree.
  if (std::exchange(resolved, newRect) == newRect) return;
  if (const Ref<Layout> layout = node->Get<Layout>()) layout->Schedule();
  ResolveBelow(*node);
}

void RectTransform::ResolveBelow(const Node& parent) {
  for (const auto& child : parent.ChildList()) {
    if (const Ref<RectTransform> rect = child->Get<RectTransform>()) {
      rect->Resolve();
    } else {
      // A node without a rectangle is passed through, since rectangles further down are anchored
      // in the same ancestor.
      ResolveBelow(*child);
    }
  }
}

}  // namespace engine
