/*
 * Moves `content` behind a clipping view by drag, wheel, fling and spring. Each way of moving
 * works out a shift, asks Overshoot how far that would pass the ends, and hands the corrected
 * shift to Shift, which moves the node and fires onScrolled. A drag also feeds `velocity`, which
 * OnLateUpdate spends once the drag is over. All of it runs on unscaled time.
 */
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

constexpr float wheelStep = 110;  // canvas units a notch
constexpr float speedKeptASecond = 0.135f;
constexpr float restingSpeed = 8;  // canvas units a second
constexpr float springRate = 14;   // a second
constexpr float stretchiness = 0.55f;

// How far the content follows a pull past its end: ever less, and never a whole view.
Vec2 Stretched(Vec2 pull, Vec2 view) {
  return pull * stretchiness / (1.f + glm::abs(pull) * stretchiness / glm::max(view, 1.f));
}

}  // namespace

ENGINE_COMPONENT(ScrollView);

void ScrollView::Fields(Archive& a) {
  TouchArea::Fields(a);
  a("content", content);
  a("horizontal", horizontal);
  a("vertical", vertical);
  a("elastic", elastic);
}

void ScrollView::Style(Brush& brush, DrawList& list) { ClipRect::Apply(*rect, brush); }

void ScrollView::OnDisable() {
  isDragged = false;
  StopMovement();
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
  isDragged = event.button == MouseButton::Left;
  pull = Vec2(0);
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!isDragged) return;
  const Vec2 step =
      (rect->ScreenToLocal(event.position) - rect->ScreenToLocal(event.position - event.delta)) * Freedom();
  const Vec2 wanted = pull + step;
  const Vec2 back = Overshoot(wanted);
  // Clamps the move to the end, then lets the excess through in part. At an end, with a view of
  // 400, a step of 100 past it moves the content about 48 and leaves 52 in `pull`. A still finger
  // then gives a shift of 0, as Overshoot finds the full 100 again.
  const Vec2 shift = wanted + back + (elastic ? Stretched(-back, rect->Size()) : Vec2(0));
  pull = elastic ? wanted - shift : Vec2(0);
  Shift(shift);
  if (Time::UnscaledDelta() > 0)
    velocity = Lerp(velocity, shift / Time::UnscaledDelta(), Clamp01(Time::UnscaledDelta() * 20));
}

void ScrollView::OnWheel(const PointerEvent& event) {
  StopMovement();
  const Vec2 notches =
      vertical ? Vec2(-event.delta.x, -event.delta.y) : Vec2(event.delta.y - event.delta.x, 0);
  // No stretching here, even when elastic: the wheel stops at the end.
  const Vec2 shift = notches * wheelStep * Freedom();
  Shift(shift + Overshoot(shift));
}

void ScrollView::OnLateUpdate() {
  if (isDragged || !content) return;
  const float seconds = Time::UnscaledDelta();
  Vec2 shift = velocity * seconds;
  const Vec2 back = Overshoot(shift);
  for (const Axis axis : {Horizontal, Vertical}) {
    // Powers of the elapsed time make the slowing independent of the frame rate. At 60 frames a
    // second, a frame keeps about 97% of the speed within the limits and 63% past them.
    velocity[axis] *=
        back[axis] == 0 ? std::pow(speedKeptASecond, seconds) : std::exp(-2 * springRate * seconds);
    if (std::abs(velocity[axis]) < restingSpeed) velocity[axis] = 0;
    const bool snaps = !elastic || std::abs(back[axis]) < 0.5f;
    shift[axis] += back[axis] * (snaps ? 1 : 1 - std::exp(-springRate * seconds));
  }
  Shift(shift);
}

float ScrollView::NormalizedPosition(Axis axis) const {
  const Rect view = rect->LocalRect();
  const Rect held = ContentRect();
  const float range = held.Size()[axis] - view.Size()[axis];
  const float offset = view.min[axis] - held.min[axis];
  // Content that fits is at both ends, and reads as past the far one while it is pulled there.
  return range > 0.01f ? offset / range : offset > 1 ? 1 + offset / view.Size()[axis] : 0;
}

void ScrollView::SetNormalizedPosition(Axis axis, float position) {
  const Rect view = rect->LocalRect();
  const Rect held = ContentRect();
  Vec2 shift(0);
  // Not clamped: a position outside 0 to 1 leaves the content past its end, and OnLateUpdate
  // brings it back.
  shift[axis] = view.min[axis] - position * (held.Size()[axis] - view.Size()[axis]) - held.min[axis];
  velocity[axis] = 0;
  Shift(shift);
}

float ScrollView::PositionCentering(const RectTransform& target, Axis axis) const {
  const Rect held = ContentRect();
  const float view = rect->Size()[axis];
  const float range = held.Size()[axis] - view;
  return range > 0 ? Clamp01((InView(target).Center()[axis] - view / 2 - held.min[axis]) / range) : 0;
}

void ScrollView::CenterOn(const RectTransform& target) {
  for (const Axis axis : {Horizontal, Vertical}) {
    if (Freedom()[axis] != 0) SetNormalizedPosition(axis, PositionCentering(target, axis));
  }
}

Rect ScrollView::InView(const RectTransform& descendant) const {
  // From local poses alone, so that it holds while a popup round it is scaled to nothing.
  const Rect local = descendant.LocalRect();
  Mat4 toView(1);
  // Each ancestor's matrix goes on the left, so the descendant's own is applied first.
  for (Ref<Node> step = descendant.node; step && step != node; step = step->Parent())
    toView = step->LocalMatrix() * toView;
  return Project(toView, local);
}

Rect ScrollView::ContentRect() const {
  const Rect held = InView(*content);
  const Vec2 missing = glm::max(rect->Size() - held.Size(), 0.f);
  // Grows away from the pivot: content 300 high in a view of 400, with its pivot at the top, gains
  // 100 below and so rests against the top.
  return {held.min - missing * content->Pivot(), held.max + missing * (1.f - content->Pivot())};
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
  const Rect view = rect->LocalRect();
  const Rect held = ContentRect();
  // The content's rectangle is never smaller than the view, so at most one of the two terms is
  // nonzero on an axis. A low edge that would end 30 inside the view gives -30.
  return (glm::min(view.min - held.min - shift, 0.f) + glm::max(view.max - held.max - shift, 0.f)) *
         Freedom();
}

void ScrollView::Shift(Vec2 shift) {
  // Keeps onScrolled from firing while the content is at rest.
  if (glm::length(shift) < 1e-3f) return;
  content->node->localPosition += Vec3(shift, 0);
  onScrolled.FireProtected();
}

}  // namespace engine
