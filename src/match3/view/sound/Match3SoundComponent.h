#pragma once

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class SignalBus;
}  // namespace engine

namespace quimbrell {
class SoundManager;
}

namespace Match3 {

// Makes the audio source on its node obey the sound switch, and keeps a clip from piling up on itself.
class Match3SoundComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Nothing happens while the same clip has only just started, here or anywhere else.
  void PlayAudio();

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override { subscription.Renew(); }
  void FollowSwitch();

  engine::Inject<quimbrell::SoundManager> soundManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<engine::AudioSource> audioSource;
  bool playOnEnable = false;
  float delayBetween = 0.1f;
  engine::Lifetime subscription;
};

}  // namespace Match3
