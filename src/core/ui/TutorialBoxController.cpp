/*
 * Fades the three parts of a hint box as one and passes its text key on to the localized label.
 */
#include "core/ui/TutorialBoxController.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/ui/Tweens.h"

namespace quimbrell {
namespace {

constexpr float fadeSeconds = 0.5f;

}  // namespace

ENGINE_COMPONENT(TutorialBoxController);

void TutorialBoxController::Fields(engine::Archive& a) {
  a("background", _background);
  a("rezImage", _rezImage);
  a("message", _text);
  a("localizedLabel", _localizedLabel);
}

void TutorialBoxController::SetLabel(std::string key) {
  _localizedLabel->SetLocalizationTextKey(std::move(key));
}

engine::Tween TutorialBoxController::FadeTo(float alpha) {
  engine::Tween last;
  for (const auto& part : {_background, _rezImage, _text}) {
    // Ends a fade still under way on this part, so that fading out during a fade-in does not leave
    // two tweens pulling at the same alpha.
    engine::tween::Kill(part);
    last = engine::tween::Fade(part, alpha, fadeSeconds);
  }
  // The three fades start together and last equally long, so the end of the last stands for the
  // whole box.
  return last;
}

}  // namespace quimbrell
