#pragma once

#include "engine/content/Template.h"

namespace engine {
class AudioClip;
}

namespace Match3 {

// The sounds that belong to no object: the ladder of matches, merges, shuffles and Rez's praise.
class Match3SoundManager : public engine::Component {
 public:
  static inline engine::Ref<Match3SoundManager> Instance;

  void Fields(engine::Archive& a) override;

  // One step higher for each match that follows another quickly.
  void PlayMatchSound();
  void PlayMergeSound() { Play(mergeSound); }
  void PlayShuffleSound() { Play(shuffleSound); }

  // A move that sets off three power-ups or more is praised.
  void RegisterMove();
  void RegisterPowerUpUse();
  void RegisterRainbowCombo() { ScheduleFanfare(0.5f); }
  void RegisterRainbowRainbow() { ScheduleFanfare(2.5f); }
  void PlayRezWinSound();
  void PlayRezFailSound();

 private:
  using Clip = std::shared_ptr<engine::AudioClip>;

  void OnAwake() override { Instance = this; }

  engine::Routine Praise();
  void CancelPraise();
  void ScheduleFanfare(float seconds);
  void Play(const Clip& clip);

  std::shared_ptr<engine::Template> audioSourceTemplate;
  std::vector<Clip> matchSounds;  // the lowest first
  Clip mergeSound;
  Clip shuffleSound;
  Clip rezSuper, rezBravo, rezFantastic, rezWow, rezYay, rezHmm;

  // Times are real seconds, whatever the game's speed.
  float matchComboCooldown = 2;
  int matchComboCounter = 0;
  double lastMatchTime = 0;
  float powerUpUseCooldown = 1.5f;
  double lastPowerUpUseTime = 0;
  int registeredPowerUpUseCount = 0;
};

}  // namespace Match3
