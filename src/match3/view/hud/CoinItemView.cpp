/*
 * Shows a coin amount and plays the animation and sound of an increase. The two are separate:
 * after changing `amount`, the caller needs UpdateView for the text, as AnimateIncrease leaves it
 * alone.
 */
#include "match3/view/hud/CoinItemView.h"

#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Label.h"

namespace Match3 {

ENGINE_COMPONENT(CoinItemView);

void CoinItemView::Fields(engine::Archive& a) {
  a("targetText", targetText);
  a("targetTransform", targetTransform);
  a("animator", animator);
  a("animationAudioSource", animationAudioSource);
}

void CoinItemView::UpdateView() { targetText->SetText(std::to_string(amount)); }

void CoinItemView::AnimateIncrease() {
  animator->Play("Animate");
  // The sound setting silences only the audio; the animation plays regardless.
  if (soundManager->SoundEnable()) animationAudioSource->Play();
}

}  // namespace Match3
