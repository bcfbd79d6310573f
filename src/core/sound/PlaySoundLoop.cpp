/*
 * Replaces the current looping sounds with its own when it starts, or removes itself when it has
 * no id.
 */
#include "core/sound/PlaySoundLoop.h"

#include "core/sound/SoundManager.h"
#include "data/logs/LogManager.h"
#include "engine/audio/AudioSource.h"

namespace quimbrell {

ENGINE_COMPONENT(PlaySoundLoop);

void PlaySoundLoop::Fields(engine::Archive& a) {
  a("soundAssetId", soundAssetId);
  a("fetchedAudioSource", fetchedAudioSource);
}

void PlaySoundLoop::OnStart() {
  if (soundAssetId.empty()) {
    LogManager::sendLogErrorEvent("No sound asset id provided. Deleting self", LogPriority::LOW);
    return DestroyComponent();
  }
  // Stopping comes first, since it releases every looping source and could otherwise take the new
  // loop with it.
  soundManager->StopAllLoopingSounds();
  soundManager->PlaySound(soundAssetId, true);
}

void PlaySoundLoop::OnDestroy() {
  if (!fetchedAudioSource) return;
  fetchedAudioSource->Stop();
  fetchedAudioSource->clip = nullptr;
}

}  // namespace quimbrell
