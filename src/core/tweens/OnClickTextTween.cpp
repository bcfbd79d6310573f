/*
 * Shows a hidden label on a button click, lets it rise, grow and fade in together, holds it, and
 * hides its node again. The running sequence doubles as the guard against a second click.
 */
#include "core/tweens/OnClickTextTween.h"

#include "core/localization/LocalizationManager.h"
#include "engine/ui/Ui.h"

namespace quimbrell {
namespace {

constexpr float rise = 100;
constexpr float startScale = 0.75f;
constexpr float popSeconds = 0.5f;
constexpr float holdSeconds = 1;

}  // namespace

ENGINE_COMPONENT(OnClickTextTween);

void OnClickTextTween::Fields(engine::Archive& a) {
  a("button", button);
  a("textRectTransform", textRectTransform);
  a("localizationKey", localizationKey);
}

void OnClickTextTween::OnAwake() { button->onClick.Subscribe(this, &OnClickTextTween::PopUp); }

void OnClickTextTween::PopUp() {
  // Covers the hold too, so clicks are ignored for 1.5 seconds in all.
  if (sequence.IsActive()) return;

  const engine::Ref<engine::Node> popping = textRectTransform->node;
  const auto text = popping->Get<engine::Label>();
  popping->SetActive(true);
  // The last run left the text risen, at full size and opaque, so scale, position and alpha are
  // all put back before the new tweens start.
  popping->localScale = engine::Vec3(startScale);
  textRectTransform->SetAnchoredPosition({0, 0});
  text->SetText(localization->GetLocalizedString(localizationKey));
  text->color = engine::Color().WithAlpha(0);

  namespace tween = engine::tween;
  // OutBack runs a little past the target and then settles, which gives the pop.
  constexpr auto ease = engine::Ease::OutBack;
  sequence =
      engine::Sequence(this)
          .Append(tween::AnchoredMove(textRectTransform, {0, rise}, popSeconds, engine::AxisY).SetEase(ease))
          .Join(tween::Scale(popping, engine::Vec3(1), popSeconds).SetEase(ease))
          .Join(tween::Fade(text, 1, popSeconds).SetEase(ease))
          .AppendInterval(holdSeconds)
          .OnComplete(popping, [popping] { popping->SetActive(false); });
}

}  // namespace quimbrell
