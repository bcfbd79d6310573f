#pragma once

#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class SignalBus;
}  // namespace engine

namespace quimbrell {
class SoundManager;
struct MusicToggleSignal;
}  // namespace quimbrell

namespace Match3 {

// The level's tune until its goals are reached, then the winning tune until the success popup.
class Match3MusicComponent : public engine::Component {
 public:
  static inline engine::Ref<Match3MusicComponent> Instance;

  void Fields(engine::Archive& a) override;

  void OnWinning();
  void OnLevelSuccess();

 private:
  void OnAwake() override { Instance = this; }
  void OnStart() override;
  void OnDisable() override { subscription.Renew(); }
  void OnMusicToggle(const quimbrell::MusicToggleSignal& signal);

  engine::Inject<quimbrell::SoundManager> soundManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::Ref<engine::AudioSource> backgroundMusic;
  engine::Ref<engine::AudioSource> winningMusic;
  bool isWinningActive = false;
  engine::Lifetime subscription;
};

}  // namespace Match3
