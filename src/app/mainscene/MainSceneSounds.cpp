/*
 * Plays the clips in turn through one audio source, keeping the position in a static so that it
 * outlives the component. OnStart must draw that position before it starts Play, which
 * dereferences it unchecked.
 */
#include "app/mainscene/MainSceneSounds.h"

#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"

namespace quimbrell {

ENGINE_COMPONENT(MainSceneSounds);

void MainSceneSounds::Fields(engine::Archive& a) {
  a("Clips", Clips);
  a("BackgroundMusic", BackgroundMusic);
}

int MainSceneSounds::NextMusicIndex(int clipCount) {
  if (!MusicIndex) MusicIndex = engine::Random::Cosmetic().Range(0, clipCount);
  // The index grows without wrapping: at 7, with 3 clips, the next piece is 7 % 3 = 1.
  return clipCount > 0 ? *MusicIndex % clipCount : 0;
}

void MainSceneSounds::OnStart() {
  NextMusicIndex(static_cast<int>(Clips.size()));

  signalBus->Subscribe<MusicToggleSignal>(this,
                                          [this](MusicToggleSignal signal) { SetAudible(signal.IsMusicOn); });
  SetAudible(soundManager->MusicEnable());
  Run(Play());
}

engine::Routine MainSceneSounds::Play() {
  while (true) {
    BackgroundMusic->clip = Clips[(*MusicIndex)++ % Clips.size()];
    BackgroundMusic->Play();
    co_await engine::RealSeconds(BackgroundMusic->clip->Length());
  }
}

void MainSceneSounds::SetAudible(bool isMusicOn) {
  // Muting only sets the volume, so the playlist keeps advancing silently.
  BackgroundMusic->SetVolume(isMusicOn ? DefaultMusicVolume : 0);
}

}  // namespace quimbrell
