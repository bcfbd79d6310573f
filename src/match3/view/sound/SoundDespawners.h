#pragma once

#include "match3/view/common/ParticleSystemDespawner.h"

namespace engine {
class AudioSource;
}

namespace Match3 {

// Returns a pooled sound, whose clip is chosen anew each time, when that has been heard.
class Match3SoundDestroyer : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void DespawnAfterClip() { Run(WaitAndDespawn()); }

  engine::Ref<engine::AudioSource> audioSource;

 private:
  engine::Routine WaitAndDespawn();
};

// Returns a pooled sound by itself, when its own clip and its particles have played.
class AudioSourceDespawner : public ParticleSystemDespawner {
 public:
  void Fields(engine::Archive& a) override;

 private:
  float PlayingTime() const override;

  engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace Match3
