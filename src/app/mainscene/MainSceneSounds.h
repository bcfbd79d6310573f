#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace quimbrell {

class SoundManager;

// The main scene's playlist. It goes on with the next piece each time the scene is loaded.
class MainSceneSounds : public engine::Component {
 public:
  static constexpr float DefaultMusicVolume = 1;

  void Fields(engine::Archive& a) override;
  // The piece that the next main scene starts with, of a playlist that long; drawn once a process.
  static int NextMusicIndex(int clipCount);

 private:
  static inline std::optional<int> MusicIndex;  // drawn by the first main scene of the process

  void OnStart() override;
  engine::Routine Play();
  void SetAudible(bool isMusicOn);

  engine::Inject<SoundManager> soundManager;
  engine::Inject<engine::SignalBus> signalBus;

  std::vector<std::shared_ptr<engine::AudioClip>> Clips;
  engine::Ref<engine::AudioSource> BackgroundMusic;
};

}  // namespace quimbrell
