#pragma once

#include "engine/ui/Selectable.h"

namespace engine {

// A value from left to right, or from the bottom up when vertical. One that is not interactable is a progress
// bar.
class Slider : public Selectable, public DragHandler {
 public:
  Slider();

  void Fields(Archive& a) override;
  void OnFieldsChanged() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override { MoveTo(event); }

  float Value() const { return value; }
  void SetValue(float newValue);
  void SetValueSilently(float newValue);
  float NormalizedValue() const;

  Event<float> onValueChanged;

 private:
  void MoveTo(const PointerEvent& event);

  float value = 0;
  float min = 0;
  float max = 1;
  bool wholeNumbers = false;
  bool vertical = false;
  // Each is anchored by the value within its own parent. Either may be absent.
  Ref<RectTransform> fill;
  Ref<RectTransform> handle;
};

}  // namespace engine
