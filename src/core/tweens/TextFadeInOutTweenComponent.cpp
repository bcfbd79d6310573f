/*
 * Runs two fades in sequence from OnStart, each for half the duration. SetTween only stores
 * values, which OnStart then reads once.
 */
#include "core/tweens/TextFadeInOutTweenComponent.h"

#include "engine/ui/Label.h"
#include "engine/ui/Tweens.h"

namespace quimbrell {

ENGINE_COMPONENT(TextFadeInOutTweenComponent);

void TextFadeInOutTweenComponent::Fields(engine::Archive& a) {
  a("text", text);
  a("duration", duration);
}

void TextFadeInOutTweenComponent::SetTween(std::string newText, float newDuration, engine::Action<> onFaded) {
  text = std::move(newText);
  duration = newDuration;
  callback = std::move(onFaded);
}

void TextFadeInOutTweenComponent::OnStart() {
  const auto label = node->Get<engine::Label>();
  label->SetText(text);
  // Hides the label and keeps its own alpha as the target, so a label set to 0.8 fades in to 0.8
  // and not to 1.
  const float alpha = std::exchange(label->color.a, 0);
  engine::Sequence(this)
      .Append(engine::tween::Fade(label, alpha, duration / 2))
      .Append(engine::tween::Fade(label, 0, duration / 2))
      .OnComplete(this, [this] {
        node->Destroy();
        engine::CallOnce(callback);
      });
}

}  // namespace quimbrell
