#include "app/mainscene/StartChecks.h"

#include "app/notifications/NotificationManager.h"
#include "app/notifications/NotifyMePopup.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/device/VersionLimitHelper.h"
#include "characters/customers/CustomerManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/storage/Preferences.h"
#include "liveops/comeback/ComebackManager.h"
#include "liveops/comeback/ComebackPopup.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/tournaments/TournamentManager.h"
#include "liveops/tournaments/TournamentPopups.h"
#include "session/MockScoreManager.h"
#include "session/boosters/BoosterClaimPopup.h"
#include "session/progress/Match3ResultTracker.h"
#include "session/tips/TipManager.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/quests/ExtendedQuestManager.h"

namespace quimbrell {

using engine::Preferences;

namespace {

constexpr int notifyMePriority = 1300;
constexpr int boosterClaimPriority = 900;
constexpr int levelsBetweenVersionReminders = 25;

// Each booster with the tutorial that uses up its first free one, if any does.
constexpr std::pair<BoosterType, TutorialDataType> boosters[] = {
    {BoosterType::Hammer, TutorialDataType::HammerTutorial},
    {BoosterType::Rainbow, TutorialDataType::None},
    {BoosterType::RainbowHammer, TutorialDataType::RainbowHammerTutorial},
    {BoosterType::BombAndFirework, TutorialDataType::None},
    {BoosterType::DoublePlanes, TutorialDataType::None},
};

}  // namespace

void StartChecks::StandardStart() {
  engine::Log::Info(fmt::format("_mockScoreManager.GetLevel():{}", progress->GetLevel()));
  weeklyEvents->CheckEvents();
  tournaments->RefreshTournament();
  if (progress->GetLevel() == 1) {
    if (cutscenes)
      cutscenes->PlayCutsceneByName(FirstCutscene).Catch(cutscenes.GetRef(), [](std::exception_ptr) {});
    return;
  }
  if (storyQuests && storyQuests->IsReady())
    storyQuests->ActivateNextQuest().Catch(storyQuests.GetRef(), [](std::exception_ptr) {});

  // TODO(liveops): queue support letters, news and the offers.
  if (comeback->IsRewardReady()) popups->Queue<ComebackPopup>(ComebackManager::QueuePriority);
  if (tournaments->IsOnline() && tournaments->HasFinishedTournament()) {
    popups->Queue<TournamentDetailLoadPopup>(TournamentDetailLoadPopup::QueueOrder, nullptr, false);
  } else if (tournaments->IsOnline() && tournaments->IsTournamentActive() && !tournaments->IsJoined()) {
    popups->Queue<TournamentStartPopup>(100);
  }
  CheckBoosterUnlocks();
  CheckMaxVersion();
  tips->CheckState();
  const auto tipState = tips->GetState();
  if (customers &&
      (tipState == TipManager::TipState::WaitingActivation || tipState == TipManager::TipState::Tutorial)) {
    customers->OfferTipLevel(static_cast<int>(tipState));
  }

  // Nobody wants to be asked a favour after a defeat.
  const auto played = results->GetSessionResults();
  if (!played.empty() && played.back().resultType != Match3ResultType::Win) return;
  // TODO(liveops): after a win, the rate-app trigger and the tester invitation.
  CheckNotificationStatus();
}

void StartChecks::CheckBoosterUnlocks() {
  for (const auto& [booster, tutorial] : boosters) CheckTutorialBoosterAdd(booster, tutorial);
  for (const auto& [booster, tutorial] : boosters) CheckTutorialBoosterReward(booster);
}

void StartChecks::CheckTutorialBoosterAdd(BoosterType booster, TutorialDataType tutorial) {
  const int id = static_cast<int>(booster);
  if (progress->GetLevel() < UnlockLevel(booster)) return;
  if (!unlocks->IsUnlocked(UnlockType::Booster, id)) unlocks->Unlock(UnlockType::Booster, id);

  const bool isTaught = tutorial != TutorialDataType::None && tutorials->IsTutorialComplete(tutorial);
  if (progress->GetLevel() != UnlockLevel(booster) || isTaught || inventory->GetValue(booster) != 0) return;
  inventory->Process(ExchangeData::Of(booster, 1), LogConstants::M3_BOOSTER_TUTORIAL_ADD, id);
}

void StartChecks::CheckTutorialBoosterReward(BoosterType booster) {
  if (progress->GetLevel() <= UnlockLevel(booster)) return;
  if (tutorials->IsTutorialComplete(TutorialManager::ClaimFlagOf(booster))) return;
  popups->Queue<BoosterClaimPopup>(boosterClaimPriority, nullptr, booster);
}

int StartChecks::UnlockLevel(BoosterType booster) const {
  return configuration->GetIntConfiguration("UnlockLevel.Booster." + engine::EnumName(booster), 50000);
}

// Only keeps the book: nothing opens the reminder.
void StartChecks::CheckMaxVersion() {
  constexpr char lastLevelKey[] = "VersionReminder.LastLevel";
  if (!connection->HasNimbAndNetworkConnection()) return;

  const int level = progress->GetLevel();
  const bool isDue = level - Preferences::GetInt(lastLevelKey) >= levelsBetweenVersionReminders &&
                     level >= configuration->GetIntConfiguration("VersionReminder.MinLevel", 40) &&
                     NimbCore::VersionLimitHelper::getMaxVersion(*nimb) > NimbCore::NimbManager::getVersion();
  if (Preferences::HasKey(lastLevelKey) && !isDue) return;

  Preferences::SetInt(lastLevelKey, level);
  Preferences::Save();
}

void StartChecks::CheckNotificationStatus() {
  if (notifications->NotificationEnabled()) return;

  const std::optional<double> days = NotifyMeDate::DaysSince();
  if (!days) NotifyMeDate::SetToday();

  const int everyLevels = configuration->GetIntConfiguration("NotifyMe.MinLevel", 35);
  if (everyLevels == 0 || progress->GetLevel() % everyLevels != 0) return;
  if (days.value_or(0) >= configuration->GetIntConfiguration("NotifyMe.MaxDays", 4))
    popups->Queue<NotifyMePopup>(notifyMePriority);
}

}  // namespace quimbrell
