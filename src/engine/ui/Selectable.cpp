/*
 * Pointer events become a pressed state, a selection and clicks, and drawing turns that state into
 * a grey look and a short dip in scale. SetPressed stamps the time of a change, and Style works
 * out the dip from that stamp, so nothing needs updating between frames.
 */
#include "engine/ui/Selectable.h"

#include "engine/animation/Curve.h"
#include "engine/input/Pointer.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {

constexpr float dipSeconds = 0.06f;
constexpr float riseSeconds = 0.22f;

}  // namespace

void Selectable::Fields(Archive& a) {
  TouchArea::Fields(a);
  a("interactable", interactable);
  a("sound", sound);
  a("pressedScale", pressedScale);
  a("greysOut", greysOut);
}

void Selectable::Style(Brush& brush, DrawList& list) {
  brush.grey |= greysOut && !interactable;
  // Touches keep the full rectangle, or a press near the edge would be released outside.
  if (!list.IsForDrawing() || !pressChangeTime) return;

  const auto elapsed = float(Time::Unscaled() - *pressChangeTime);
  // Halfway through the 0.06 s press dip is 0.5, so a pressedScale of 0.93 draws at 0.965. On
  // release OutBack overshoots 1, which takes dip below 0 and swells the control briefly past its
  // full size.
  const float dip =
      isPressed ? Clamp01(elapsed / dipSeconds) : 1 - Evaluate(Ease::OutBack, Clamp01(elapsed / riseSeconds));
  const Vec3 center(rect->LocalRect().Center(), 0);
  brush.toWorld = glm::translate(
      glm::scale(glm::translate(brush.toWorld, center), Vec3(Lerp(1.f, pressedScale, dip))), -center);
}

bool Selectable::IsInteractable() const {
  for (Ref<Node> above = node; above; above = above->Parent()) {
    const Ref<CanvasGroup> group = above->Get<CanvasGroup>();
    if (group && group->IsEnabled() && !group->interactable) return false;
  }
  return interactable;
}

bool Selectable::Accepts(const PointerEvent& event) const {
  return event.button == MouseButton::Left && IsInteractable();
}

void Selectable::OnPointerDown(const PointerEvent& event) {
  if (!Accepts(event)) return;
  SetPressed(true);
  Pointer::Select(node);
}

// No Accepts here: a control switched off while held must still come up.
void Selectable::OnPointerUp(const PointerEvent& event) { SetPressed(false); }

void Selectable::OnPointerClick(const PointerEvent& event) {
  if (event.button == MouseButton::Left) Click();
}

void Selectable::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onActivated.FireProtected(*this);
  OnClicked();
}

void Selectable::OnDisable() {
  // Set directly, not through SetPressed, which would stamp a time and play the rise on the next
  // enable.
  isPressed = false;
  pressChangeTime.reset();
  if (Pointer::Selected() == node) Pointer::Select(nullptr);
}

void Selectable::SetPressed(bool pressed) {
  // An unchanged state keeps its old stamp, so a release without an accepted press starts no
  // animation.
  if (std::exchange(isPressed, pressed) != pressed) pressChangeTime = Time::Unscaled();
}

}  // namespace engine
