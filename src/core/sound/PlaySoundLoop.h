#pragma once

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
}

namespace quimbrell {

class SoundManager;

// Makes its sound the music of the scene, in place of whatever loops already.
class PlaySoundLoop : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnStart() override;
  void OnDestroy() override;

  engine::Inject<SoundManager> soundManager;
  std::string soundAssetId;
  engine::Ref<engine::AudioSource> fetchedAudioSource;  // if any, it is stopped with this component
};

}  // namespace quimbrell
