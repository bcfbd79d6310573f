#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Voice;

// Plays one clip at a time; any number of sources sound together. Disabling a source stops it.
// It keeps time by the unscaled clock, so it behaves the same with and without an audio device.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  void Fields(Archive& a) override;
  void OnFieldsChanged() override { ApplyVolume(); }

  // Starts the clip over. Nothing happens without a clip or while the source is disabled.
  void Play();
  void Stop();
  bool IsPlaying() const;

  float Volume() const { return volume; }
  void SetVolume(float value);  // 0 to 1
  bool IsMuted() const { return mute; }

  // Changes to these two count from the next Play.
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnEnable = false;

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void ApplyVolume();

  float volume = 1;
  bool mute = false;
  double endTime = 0;
  std::unique_ptr<Voice> voice;
};

}  // namespace engine
