/*
 * Swaps one image between two sprites according to a switch, with separate component types for
 * music and sound that add nothing of their own.
 */
#include "core/sound/AudioSwitchView.h"

#include "engine/ui/Image.h"

namespace quimbrell {

ENGINE_COMPONENT(MusicButtonComponent);
ENGINE_COMPONENT(SoundButtonComponent);

void AudioSwitchView::Fields(engine::Archive& a) {
  a("image", image);
  a("enabledSprite", enabledSprite);
  a("disabledSprite", disabledSprite);
}

void AudioSwitchView::Init(bool isEnabled) { image->SetSprite(isEnabled ? enabledSprite : disabledSprite); }

}  // namespace quimbrell
