/*
 * Times the return of sounds to their pool by the length of their clip: one type waits in its own
 * routine, the other reports the length to its base.
 */
#include "match3/view/sound/SoundDespawners.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Pool.h"

namespace Match3 {

ENGINE_COMPONENT(Match3SoundDestroyer);
ENGINE_COMPONENT(AudioSourceDespawner);

void Match3SoundDestroyer::Fields(engine::Archive& a) { a("audioSource", audioSource); }

engine::Routine Match3SoundDestroyer::WaitAndDespawn() {
  // Read once, so changing the clip during the wait does not move the return.
  co_await engine::Seconds(audioSource->clip->Length());
  engine::Pool::Despawn(node);
}

void AudioSourceDespawner::Fields(engine::Archive& a) { a("audioSource", audioSource); }

float AudioSourceDespawner::PlayingTime() const { return audioSource->clip->Length(); }

}  // namespace Match3
