/*
 * Switches between two tracks, with isWinningActive telling which one is current. The music switch
 * sets the current track to volume 1 or 0, and winning fades the first track out before the second
 * fades in.
 */
#include "match3/view/sound/Match3MusicComponent.h"

#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioSource.h"

namespace Match3 {
namespace {

using namespace engine;

// Replaces the fade that is running on that source, if any.
Tween Fade(Ref<AudioSource> source, float volume) {
  constexpr float seconds = 0.5f;
  tween::Kill(source);
  // It starts from the present volume, so a fade that replaces another goes on without a jump.
  return tween::Value(source, source->Volume(), volume, seconds, [source](float v) { source->SetVolume(v); });
}

}  // namespace

ENGINE_COMPONENT(Match3MusicComponent);

void Match3MusicComponent::Fields(Archive& a) {
  a("backgroundMusic", backgroundMusic);
  a("winningMusic", winningMusic);
}

void Match3MusicComponent::OnStart() {
  signalBus->Subscribe<quimbrell::MusicToggleSignal>(
      subscription, [this](const quimbrell::MusicToggleSignal& signal) { OnMusicToggle(signal); });
  // Runs the handler once by hand, so that both tracks match the switch before any signal comes.
  OnMusicToggle({soundManager->MusicEnable()});
}

void Match3MusicComponent::OnMusicToggle(const quimbrell::MusicToggleSignal& signal) {
  for (const auto& track : {backgroundMusic, winningMusic}) {
    const bool isCurrent = (track == winningMusic) == isWinningActive;
    tween::Kill(track);
    track->SetVolume(isCurrent && signal.IsMusicOn);
    track->SetEnabled(isCurrent);
  }
}

void Match3MusicComponent::OnWinning() {
  // Set before the fade, so a toggle in the middle of it moves straight to the winning track.
  isWinningActive = true;
  Fade(backgroundMusic, 0).OnComplete(this, [this] {
    backgroundMusic->SetEnabled(false);
    winningMusic->SetEnabled(true);
    Fade(winningMusic, soundManager->MusicEnable());
  });
}

void Match3MusicComponent::OnLevelSuccess() {
  tween::Kill(backgroundMusic);
  backgroundMusic->SetEnabled(false);
  Fade(winningMusic, 0).OnComplete(this, [this] { winningMusic->SetEnabled(false); });
}

}  // namespace Match3
