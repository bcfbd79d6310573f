/*
 * Keeps the tournament's HUD button in step with the tournament and opens the popup that fits its
 * state. OnStart takes the first state from the manager, after which signals move it on. Once the
 * main scene has loaded, a joined player sees the points buffered in Preferences, if there are
 * any, and a repeating check starts that tells the rank in a balloon. The check keeps the
 * tournament and the rank in Preferences, which lets it tell a first look at a tournament from a
 * later one.
 */
#include "liveops/tournaments/TournamentButton.h"

#include "app/SceneFlow.h"
#include "app/hud/HudDisplaySignal.h"
#include "core/config/GameConfigurationManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/localization/time/SimpleTimeUI.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Widget.h"
#include "liveops/tournaments/TournamentDetailPopup.h"
#include "liveops/tournaments/TournamentManager.h"
#include "liveops/tournaments/TournamentPopups.h"

namespace quimbrell {

using engine::Preferences;

ENGINE_COMPONENT(TournamentButton);

void TournamentButton::Fields(engine::Archive& a) {
  a("Button", Button);
  a("TournamentCountdownUi", TournamentCountdownUi);
  a("TournamentCountdownArea", TournamentCountdownArea);
  a("TournamentOfflineText", TournamentOfflineText);
  a("TournamentRewardAnimator", TournamentRewardAnimator);
  a("TournamentRewardText", TournamentRewardText);
  a("TournamentButtonFinishedObj", TournamentButtonFinishedObj);
  a("InfoBalloon", InfoBalloon);
  a("InfoBalloonText", InfoBalloonText);
  a("HudLeftAnimator", HudLeftAnimator);
}

void TournamentButton::OnStart() {
  // RefreshState and the signal handlers below go through ButtonObject, so it has to be set before
  // they run.
  ButtonObject = node;
  // The left column's animator, which says whether the column is on screen.
  for (auto above = node->Parent(); above && !HudLeftAnimator; above = above->Parent())
    HudLeftAnimator = above->Get<engine::Animator>();
  InfoBalloon->SetActive(false);
  InfoBalloon->localScale = engine::Vec3(0);
  Button->onClick.Subscribe(this, &TournamentButton::OnTournamentButtonClicked);
  RefreshState();
  _checkTournamentInterval = configuration->GetIntConfiguration("Hud.TournamentButton.CheckInterval", 30);
  _tweenDuration = configuration->GetFloatConfiguration("Hud.TournamentButton.BalloonDuration", 4);

  signalBus->Subscribe<MainSceneLoaderCompleteSignal>(this, [this](auto&) { MainSceneLoaderCompleted(); });
  signalBus->Subscribe<HudDisplaySignal>(this, [this](auto&) {
    if (balloonTween.IsActive()) balloonTween.Complete();
  });
  signalBus->Subscribe<TournamentStartedSignal>(this, [this](auto&) {
    ButtonObject->SetActive(true);
    TournamentCountdownArea->SetActive(false);
    TournamentButtonFinishedObj->SetActive(false);
  });
  signalBus->Subscribe<TournamentJoinedSignal>(this, [this](auto&) {
    ButtonObject->SetActive(true);
    TournamentCountdownArea->SetActive(true);
    TournamentButtonFinishedObj->SetActive(false);
    TournamentCountdownUi->Set(tournaments->GetRemainingTime());
  });
  // A player who has not joined has no result to see, so the button goes. The rank check ends with
  // the race.
  signalBus->Subscribe<TournamentFinishedSignal>(this, [this](auto&) {
    ButtonObject->SetActive(tournaments->IsJoined() && tournaments->HasFinishedTournament());
    TournamentCountdownArea->SetActive(false);
    TournamentButtonFinishedObj->SetActive(true);
    rankCheck.Stop();
  });
  signalBus->Subscribe<TournamentResultsShownSignal>(this, [this](auto&) {
    ButtonObject->SetActive(false);
    TournamentCountdownArea->SetActive(false);
    TournamentButtonFinishedObj->SetActive(false);
  });
}

// Derives the whole look from the manager. Not active but finished gives the button with its
// finished mark and no countdown; with both false the button goes.
void TournamentButton::RefreshState() {
  const bool active = tournaments->IsTournamentActive();
  const bool finished = tournaments->HasFinishedTournament();
  ButtonObject->SetActive(active || finished);
  TournamentButtonFinishedObj->SetActive(!active && finished);
  TournamentCountdownArea->SetActive(tournaments->IsJoined() && !finished);
  if (TournamentCountdownArea->IsActiveSelf()) TournamentCountdownUi->Set(tournaments->GetRemainingTime());
}

// The old routine is stopped before a new one starts, so a second scene load does not leave two of
// them asking. The buffer is zeroed even for a player who has not joined, so points are not shown
// twice.
void TournamentButton::MainSceneLoaderCompleted() {
  if (tournaments->IsJoined()) {
    if (ButtonObject->IsActive()) TournamentCountdownUi->Set(tournaments->GetRemainingTime());
    if (const int points = Preferences::GetInt(TournamentManager::hudBufferKey); points > 0) {
      TournamentRewardText->SetText(fmt::format("+{}", points));
      TournamentRewardAnimator->Play("Reward");
      Run(QueueStandingsSoon());
      Run(BuildStandingsAhead());
    }
    rankCheck.Stop();
    rankCheck = Run(CheckRankRoutine());
  }
  Preferences::SetInt(TournamentManager::hudBufferKey, 0);
}

// The loop has no end of its own; rankCheck stops it. With the default interval the checks start
// about 10, 40 and 70 seconds after the scene has loaded.
engine::Routine TournamentButton::CheckRankRoutine() {
  co_await engine::Seconds(10);
  while (true) {
    CheckTournamantRank();
    co_await engine::Seconds(static_cast<float>(_checkTournamentInterval));
  }
}

// The stored pair is read before the request and captured by value, so the answer is set against
// what was known at the asking. The defaults of -1 fail the test for a positive rank: a first
// check only stores. An unchanged rank brings the balloon as well.
void TournamentButton::CheckTournamantRank() {
  const int storedRank = Preferences::GetInt(currentRankKey, -1);
  const std::string storedTournament = Preferences::GetString(currentTournamentKey, "-1");
  if (!tournaments->IsOnline()) return;
  const MembersPromise answer =
      tournaments->GetTournamentMembers(tournaments->GetTournamentLeaderboardId(), true);
  // A failed request leaves the stored pair as it was, and the next round asks again.
  answer.promise
      .Then(this,
            [this, answer, storedRank, storedTournament] {
              if (!ButtonObject->IsActive()) return;
              const int rank = tournaments->GetSelfRank();
              const std::string& current = tournaments->GetTournamentLeaderboardId();
              if (storedTournament == current && storedRank > 0 && answer.Members())
                TournamentRankChanged(*answer.Members(), rank);
              Preferences::SetString(currentTournamentKey, current);
              Preferences::SetInt(currentRankKey, rank);
              Preferences::Save();
            })
      .Catch(this, [](std::exception_ptr) {});
}

// Place r sits at index r - 1. Scores 50, 45, 42 with rank 3 give a leader gap of 8, hence
// VictoryClose with Points 8. With 60 at the top the gap is 18, and the text gets Points 3 and
// Rank 2, the distance to the next place.
std::pair<std::string, std::vector<std::pair<std::string, int>>> TournamentButton::GetRankText(
    const TournamentMembers& standings, int rank) {
  const auto& members = standings.members;
  if (rank == 1) return {"Hud.TournamentButton.Rank1", {}};
  // Comparing with the size keeps the indexing below inside the list when rank and standings
  // disagree.
  if (rank < 2 || rank > 5 || rank > static_cast<int>(members.size()))
    return {"Hud.TournamentButton.Rank6Plus", {}};
  const int own = members[rank - 1].score;
  const int leaderGap = members.front().score - own;
  const int aheadGap = members[rank - 2].score - own;
  if (leaderGap > 10) return {"Hud.TournamentButton.Rank2Plus", {{"Points", aheadGap}, {"Rank", rank - 1}}};
  if (leaderGap == 0) return {"Hud.TournamentButton.Rank2Plus.EqualPoints", {}};
  return {"Hud.TournamentButton.Rank2Plus.VictoryClose", {{"Points", leaderGap}}};
}

void TournamentButton::TournamentRankChanged(const TournamentMembers& members, int rank) {
  // The left column slides away under popups and during levels.
  if (HudLeftAnimator && HudLeftAnimator->GetBool("Hidden")) return;
  const auto [key, values] = GetRankText(members, rank);
  std::vector<std::string> words;
  for (const auto& [name, value] : values) {
    words.push_back(name);
    words.push_back(std::to_string(value));
  }
  // A balloon still up ends first: its end hides it, which would hide this one too.
  if (balloonTween.IsActive()) balloonTween.Complete();
  InfoBalloonText->SetLocalizationTextKey(key, Replacements(words));
  InfoBalloon->SetActive(true);
  // Both scalings count towards the duration: the default 4 holds the balloon for 3.5 seconds.
  // Below 0.5 there is no hold, only the two scalings.
  balloonTween = engine::Sequence(this)
                     .Append(engine::tween::Scale(InfoBalloon, engine::Vec3(1), 0.25f))
                     .AppendInterval(std::max(0.0f, _tweenDuration - 0.5f))
                     .Append(engine::tween::Scale(InfoBalloon, engine::Vec3(0), 0.25f))
                     .AppendCallback([this] { InfoBalloon->SetActive(false); });
}

// Being offline outranks every other state, and a running tournament goes before a finished one,
// whose results are queued instead of shown at once.
void TournamentButton::OnTournamentButtonClicked() {
  if (!tournaments->IsOnline()) return ShowOfflineNote();
  if (tournaments->IsTournamentActive()) {
    LogManager::LogAction(LogConstants::TOURNAMENT_HUD_POPUP_OPEN, 0);
    if (!tournaments->IsJoined()) return (void)popupManager->Show<TournamentStartPopup>();
    return (void)popupManager->Show<TournamentDetailLoadPopup>(nullptr, true);
  }
  if (tournaments->HasFinishedTournament())
    popupManager->Queue<TournamentDetailLoadPopup>(TournamentDetailLoadPopup::QueueOrder, nullptr, false);
}

engine::Routine TournamentButton::QueueStandingsSoon() {
  co_await engine::Seconds(1);
  if (tournaments->IsOnline())
    popupManager->Queue<TournamentDetailLoadPopup>(TournamentDetailLoadPopup::QueueOrder, nullptr, true);
}

// A piece a frame, from the frame after this one's, while the standings wait to be asked for.
engine::Routine TournamentButton::BuildStandingsAhead() {
  // BuildAhead also answers true while the packed files are still being read, so the loop keeps
  // asking through that time.
  do {
    co_await engine::NextFrame();
  } while (TournamentDetailPopup::BuildAhead(*popupManager));
}

// Position, scale and alpha are reset first, so a tap while the note is up plays it from the
// beginning.
void TournamentButton::ShowOfflineNote() {
  const auto note = TournamentOfflineText->Get<engine::RectTransform>();
  const auto group = TournamentOfflineText->Get<engine::CanvasGroup>();
  TournamentOfflineText->SetActive(true);
  note->SetAnchoredPosition({0, 0});
  TournamentOfflineText->localScale = engine::Vec3(0.75f);
  group->alpha = 0;
  // Killed, not completed: the old sequence's last callback would hide the note just switched on.
  if (offlineTween.IsActive()) offlineTween.Kill();
  offlineTween =
      engine::Sequence(this)
          .Append(
              engine::tween::AnchoredMove(note, {50, 0}, 0.5f, engine::AxisX).SetEase(engine::Ease::OutBack))
          .Join(engine::tween::Scale(TournamentOfflineText, engine::Vec3(1), 0.5f)
                    .SetEase(engine::Ease::OutBack))
          .Join(engine::tween::Fade(group, 1, 0.5f).SetEase(engine::Ease::OutBack))
          .AppendInterval(1)
          .AppendCallback([this] { TournamentOfflineText->SetActive(false); });
}

}  // namespace quimbrell
