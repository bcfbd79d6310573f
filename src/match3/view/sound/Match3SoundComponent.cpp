#include "match3/view/sound/Match3SoundComponent.h"

#include "core/sound/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Loop.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioSource.h"

namespace Match3 {
namespace {

using namespace engine;

constexpr float switchFadeTime = 0.25f;

// When each clip last started, by its name. The clock starts over after a shutdown, and so does this.
std::map<std::string, double> lastPlayed;
[[maybe_unused]] const bool isHooked =
    (Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] { lastPlayed.clear(); }), true);

}  // namespace

ENGINE_COMPONENT(Match3SoundComponent);

void Match3SoundComponent::Fields(Archive& a) {
  a("playOnEnable", playOnEnable);
  a("delayBetween", delayBetween);
}

void Match3SoundComponent::OnCreate() { audioSource = node->GetOrAdd<AudioSource>(); }

void Match3SoundComponent::OnEnable() {
  signalBus->Subscribe<quimbrell::SoundToggleSignal>(
      subscription, [this](const quimbrell::SoundToggleSignal& signal) {
        tween::Value(subscription, audioSource->Volume(), signal.IsSoundOn, switchFadeTime,
                     [this](float volume) { audioSource->SetVolume(volume); })
            .SetUnscaled();
      });
  FollowSwitch();
  if (playOnEnable) PlayAudio();
}

void Match3SoundComponent::FollowSwitch() {
  // The source must not start by itself, behind the back of the switch and of the repeat guard.
  audioSource->playOnEnable = false;
  audioSource->SetVolume(soundManager->SoundEnable());
  audioSource->SetEnabled(soundManager->SoundEnable());
}

void Match3SoundComponent::PlayAudio() {
  if (!audioSource->clip) return;
  const double now = Time::Realtime();
  const auto last = lastPlayed.find(audioSource->clip->name);
  if (last != lastPlayed.end() && now - last->second <= delayBetween) return;

  FollowSwitch();
  if (!audioSource->IsEnabled()) return;
  audioSource->Play();
  lastPlayed[audioSource->clip->name] = now;
}

}  // namespace Match3
