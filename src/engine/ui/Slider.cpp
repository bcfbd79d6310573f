#include "engine/ui/Slider.h"

namespace engine {

ENGINE_COMPONENT(Slider);

Slider::Slider() {
  pressedScale = 1;
  greysOut = false;
}

void Slider::Fields(Archive& a) {
  Selectable::Fields(a);
  a("value", value);
  a("min", min);
  a("max", max);
  a("wholeNumbers", wholeNumbers);
  a("vertical", vertical);
  a("fill", fill);
  a("handle", handle);
}

void Slider::OnFieldsChanged() {
  // An unnamed fill or handle falls back to the slider's own rectangle, which must never follow the value: a
  // bar without a handle would slide off to the left of where it was placed.
  if (fill == rect) fill = nullptr;
  if (handle == rect) handle = nullptr;
  SetValueSilently(value);
}

void Slider::SetValue(float newValue) {
  const float before = value;
  SetValueSilently(newValue);
  if (value != before) onValueChanged.FireProtected(value);
}

void Slider::SetValueSilently(float newValue) {
  value = std::max(min, std::min(wholeNumbers ? std::round(newValue) : newValue, max));
  const float x = NormalizedValue();
  // The fill stays stretched even when it is empty, or it would fall back to its own size.
  const auto along = [this](const Ref<RectTransform>& part, float from, float to) {
    if (!part) return;
    if (vertical) {
      part->SetAnchors({part->AnchorMin().x, from}, {part->AnchorMax().x, to});
    } else {
      part->SetAnchors({from, part->AnchorMin().y}, {to, part->AnchorMax().y});
    }
  };
  along(fill, 0, std::max(x, 1e-6f));
  along(handle, x, x);
}

float Slider::NormalizedValue() const { return max > min ? (value - min) / (max - min) : 0; }

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  MoveTo(event);
}

void Slider::MoveTo(const PointerEvent& event) {
  if (!Accepts(event)) return;
  const Ref<RectTransform> track = handle ? handle->node->Parent()->GetInParent<RectTransform>() : rect;
  const Rect span = track->LocalRect();
  const int axis = vertical ? 1 : 0;
  if (span.Size()[axis] > 0) {
    const float at = track->ScreenToLocal(event.position)[axis];
    SetValue(Lerp(min, max, (at - span.min[axis]) / span.Size()[axis]));
  }
}

}  // namespace engine
