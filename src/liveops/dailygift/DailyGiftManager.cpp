/*
 * Decides when the daily gift is available, draws it and times the wait for the next one. A claim
 * records its time, starts the timer and fires a signal, and the timer's end fires another, so
 * listeners can follow the gift without polling. Availability itself is not stored but worked out
 * from the level, the timer and the last claim.
 */
#include "liveops/dailygift/DailyGiftManager.h"

#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/timers/TimeManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"

namespace quimbrell {

using engine::Preferences;

bool DailyGiftManager::CanInitialize() const {
  return BaseManager::CanInitialize() && configuration->IsReady() && progress->IsReady() &&
         results->IsReady() && timers->IsReady() && packs->IsReady();
}

engine::Routine DailyGiftManager::InitializeManager() {
  _timeInterval = configuration->GetIntConfiguration("DailyGift.TimeInterval", 43200);
  // Before the unlock level the timers are left alone.
  if (IsDailyGiftUnlocked()) timers->reboundAllUnboundedTimeEntries(node);
  SetManagerReady();
  co_return;
}

bool DailyGiftManager::IsDailyGiftUnlocked() const {
  return progress->GetLevel() >= configuration->GetIntConfiguration("UnlockLevel.DailyGift", 5);
}

// Beyond the level and the timer, the last claim must lie before the server's current second. A
// stamp ahead of that clock therefore holds the gift back even with no timer running.
bool DailyGiftManager::IsDailyGiftReady() const {
  return IsDailyGiftUnlocked() && !timers->activeEntryLogExists(node->name, TimeKey) &&
         Preferences::GetInt(ClaimedPlayerPrefKey) < NimbCore::Timestamp::GetServerTimeInSeconds();
}

const RewardPack* DailyGiftManager::OnClaim() {
  const char* key =
      results->IsEasyModeAvailable() ? "DailyGift.EasyModeRewardPacks" : "DailyGift.RewardPacks";
  const std::string list = configuration->GetStringConfiguration(key, "");
  std::vector<std::string> names;
  for (const auto& name : engine::Split(list, ",")) {
    // A stray comma in the setting, as in "a,,b", leaves an empty piece that must not count as a
    // pack name.
    if (!name.empty()) names.emplace_back(name);
  }
  const RewardPack* pack = packs->Pick(names);
  if (pack) LogManager::LogAction(LogConstants::DAILY_GIFT_USE, pack->Id);

  Preferences::SetInt(ClaimedPlayerPrefKey, static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds()));
  Preferences::Save();
  timers->startTimeEntry(node, TimeKey, static_cast<float>(_timeInterval));
  // Fired after the timer has started, because DailyGiftNotificationSetter responds by reading the
  // remaining time.
  signalBus->Fire(DailyGiftClaimedSignal{});
  return pack;
}

std::vector<const RewardPack*> DailyGiftManager::GetAlternativePacks(const RewardPack* selected) const {
  std::vector<const RewardPack*> others = packs->GetRewardsWithPrefix("DailyGift");
  // Compares pointers, so it removes the very pack that was drawn; a null selection takes no real
  // pack away.
  std::erase(others, selected);
  // With three packs, slot 2 is swapped first, then slot 1. The drawn index must stay below i,
  // since slot i is past the end on the first pass.
  for (std::size_t i = others.size(); i > 1; --i)  // in random order
    std::swap(others[i - 1], others[engine::Random::Range(0, static_cast<int>(i))]);
  if (others.size() > 2) others.resize(2);
  return others;
}

double DailyGiftManager::GetRemainingTime() const {
  const TimeManager::Entry timer = timers->getActiveEntry(node->name, TimeKey);
  // A timer that has run over but is still listed gives 0, not a negative time.
  return timer ? std::max(0.f, timer->GetSecondsToFinish()) : 0;
}

void DailyGiftManager::SetRemainingTime(float seconds) {
  if (!timers->activeEntryExists(node->name, TimeKey)) {
    LogManager::sendLogWarningEvent("DailyGift does not have a time entry.", LogPriority::NORMAL,
                                    "DailyGiftManager", "SetRemainingTime");
    return;
  }
  DeleteTimeEntry();
  timers->startTimeEntry(node, TimeKey, seconds);
}

void DailyGiftManager::DeleteTimeEntry() {
  timers->deleteTimeEntryLog(node, TimeKey);
  signalBus->Fire(DailyGiftReadySignal{});
}

void DailyGiftManager::onTimeFinish(const std::string&, int) {
  LogManager::LogAction(LogConstants::DAILY_GIFT_ACTIVATED);
  signalBus->Fire(DailyGiftReadySignal{});
}

}  // namespace quimbrell
