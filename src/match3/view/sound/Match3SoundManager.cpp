/*
 * Plays single clips, each on a pooled source that goes back once the clip is over. Matches climb
 * a ladder of clips while they follow closely. Power-up uses are counted, and a move starts a
 * routine that waits and then judges the count. The win, fail and fanfare calls cancel that
 * pending praise.
 */
#include "match3/view/sound/Match3SoundManager.h"

#include "engine/animation/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Pool.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/sound/SoundDespawners.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(Match3SoundManager);

void Match3SoundManager::Fields(Archive& a) {
  a("audioSourceTemplate", audioSourceTemplate);
  a("matchSounds", matchSounds);
  a("mergeSound", mergeSound);
  a("shuffleSound", shuffleSound);
  a("rezSuper", rezSuper);
  a("rezBravo", rezBravo);
  a("rezFantastic", rezFantastic);
  a("rezWow", rezWow);
  a("rezYay", rezYay);
  a("rezHmm", rezHmm);
  a("matchComboCooldown", matchComboCooldown);
  a("powerUpUseCooldown", powerUpUseCooldown);
}

void Match3SoundManager::PlayMatchSound() {
  const double now = Time::Realtime();
  // With a cooldown of 2, matches at 10, 11.5 and 14 seconds give steps 0, 1 and 0.
  matchComboCounter = now - lastMatchTime > matchComboCooldown ? 0 : matchComboCounter + 1;
  lastMatchTime = now;
  // Past the top the last clip repeats: with 5 clips, step 7 plays index 4. The list must hold at
  // least one clip.
  Play(matchSounds.at(std::min<std::size_t>(matchComboCounter, matchSounds.size() - 1)));
}

void Match3SoundManager::RegisterPowerUpUse() {
  ++registeredPowerUpUseCount;
  lastPowerUpUseTime = Time::Realtime();
}

void Match3SoundManager::RegisterMove() {
  // This drops the wait of the move before but keeps its count.
  StopAllRoutines();
  if (StateManager::Instance->state != BoardState::Complete) Run(Praise());
}

Routine Match3SoundManager::Praise() {
  constexpr float pollInterval = 0.25f;
  constexpr int usesWorthPraise = 3;
  // Waits until the board rests or the cooldown has passed since the latest use, whichever comes
  // first.
  while (AnimationTracker::Instance->IsAnyPlaying() &&
         Time::Realtime() < lastPowerUpUseTime + powerUpUseCooldown)
    co_await Seconds(pollInterval);

  // The count is reset even when it is too low, so 2 uses now and 2 later earn nothing.
  if (std::exchange(registeredPowerUpUseCount, 0) < usesWorthPraise) co_return;
  const std::array voices{rezWow, rezBravo, rezSuper};
  Play(voices[Random::Cosmetic().Range(0, static_cast<int>(voices.size()))]);
}

void Match3SoundManager::CancelPraise() {
  StopAllRoutines();
  registeredPowerUpUseCount = 0;
}

void Match3SoundManager::ScheduleFanfare(float seconds) {
  tween::DelayedCall(this, seconds, [this] { Play(rezFantastic); });
  CancelPraise();
}

void Match3SoundManager::PlayRezWinSound() {
  Play(rezYay);
  CancelPraise();
}

void Match3SoundManager::PlayRezFailSound() {
  Play(rezHmm);
  CancelPraise();
}

void Match3SoundManager::Play(const Clip& clip) {
  const auto sound = Pool::Of(audioSourceTemplate)->Spawn()->Get<Match3SoundDestroyer>();
  // The clip must be set before DespawnAfterClip, which takes its waiting time from it.
  sound->audioSource->clip = clip;
  sound->audioSource->Play();
  sound->DespawnAfterClip();
}

}  // namespace Match3
