/*
 * Writes the slider's starting value as a mode's name, once, held to the list's range and with its
 * fraction dropped: 1.9 gives "Below".
 */
#include "editor/ui/VisibilitySlider.h"

#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace Match3Editor {

ENGINE_COMPONENT(VisibilitySlider);

void VisibilitySlider::Fields(engine::Archive& a) {
  a("Slider", Slider);
  a("InfoText", InfoText);
}

void VisibilitySlider::OnStart() {
  const auto index = static_cast<std::size_t>(std::clamp(Slider->Value(), 0.f, float(modes.size() - 1)));
  InfoText->SetText("Visiblity: " + modes[index]);
}

}  // namespace Match3Editor
