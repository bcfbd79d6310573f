/*
 * Plays a clip through a Voice it owns, while endTime, kept on the unscaled clock, tells whether
 * it is playing, so a silent run gives the same answer.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(AudioSource);

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Fields(Archive& a) {
  a("clip", clip);
  a("loop", loop);
  a("playOnEnable", playOnEnable);
  a("volume", volume);
  a("mute", mute);
}

void AudioSource::Play() {
  Stop();
  if (!clip || !IsActiveAndEnabled()) return;
  // Holds whether or not a voice comes back: a 3 second clip begun at 10 ends at 13, a loop only
  // with Stop.
  endTime = loop ? std::numeric_limits<double>::infinity() : Time::Unscaled() + clip->Length();
  voice = Audio::Play(*clip, loop, mute ? 0 : volume);
}

void AudioSource::Stop() {
  endTime = 0;
  voice.reset();
}

bool AudioSource::IsPlaying() const { return Time::Unscaled() < endTime; }

void AudioSource::SetVolume(float value) {
  volume = Clamp01(value);
  ApplyVolume();
}

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::ApplyVolume() {
  if (voice) voice->SetVolume(mute ? 0 : volume);
}

}  // namespace engine
