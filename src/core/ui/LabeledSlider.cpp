/*
 * Writes the slider's number into a label at start and again on each change event.
 */
#include "core/ui/LabeledSlider.h"

#include "engine/base/Text.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace quimbrell {

ENGINE_COMPONENT(LabeledSlider);

void LabeledSlider::Fields(engine::Archive& a) {
  a("Slider", Slider);
  a("Value", Value);
}

void LabeledSlider::OnStart() {
  // The subscription covers later changes, so the starting value is shown by hand.
  Show(Slider->Value());
  Slider->onValueChanged.Subscribe(this, &LabeledSlider::Show);
}

void LabeledSlider::AddListener(engine::Owner owner, engine::Action<float> listener) {
  // Joins the slider's own event; the listener isn't called here with the current value.
  Slider->onValueChanged.Subscribe(owner, std::move(listener));
}

void LabeledSlider::Show(float value) { Value->SetText(engine::FormatNumber(value)); }

}  // namespace quimbrell
