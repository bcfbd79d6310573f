#include "economy/lives/LifeManager.h"

#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "core/extensions/JoxBehaviourExtensions.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/timers/TimeManager.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/UnlimitedTypeManager.h"

namespace quimbrell {

using NimbCore::Timestamp;

bool LifeManager::CanInitialize() const {
  return BaseManager::CanInitialize() && timers->IsReady() && inventory->IsReady() &&
         configuration->IsReady();
}

engine::Routine LifeManager::InitializeManager() {
  const auto refresh = [this] { OnLifeUpdate.Fire(); };
  signalBus->Subscribe<UnlimitedTypeActivatedSignal>(this, refresh);
  signalBus->Subscribe<UnlimitedTypeFinishedSignal>(this, &LifeManager::OnUnlimitedTypeFinished);
  signalBus->Subscribe<UnlimitedTypeExtendedSignal>(this, refresh);
  const int minutes = configuration->GetIntConfiguration("Life.AddPeriod", defaultPeriodMinutes);
  LifeAddPeriod = 60 * (minutes < 1 ? defaultPeriodMinutes : minutes);
  inventory->OnInventoryProcess.Subscribe(this, [refresh](const ExchangeData& exchange) {
    if (exchange.Is(ScoreType::Life)) refresh();
  });

  if (const auto record = timers->getActiveEntryLog(node, TimerKey)) {
    _lastKnownTimerStart = record->beginDate;
    SetTimerFromKnownStartTime(true);
  } else if (GetLife() < MaxLife) {
    StartTimer();
  }
  SetManagerReady();
  refresh();
  co_return;
}

void LifeManager::Dispose() {
  BaseManager::Dispose();
  signalBus->Unsubscribe<UnlimitedTypeActivatedSignal>(this);
  signalBus->Unsubscribe<UnlimitedTypeFinishedSignal>(this);
  signalBus->Unsubscribe<UnlimitedTypeExtendedSignal>(this);
}

bool LifeManager::HasLife() const { return unlimited->IsActive(UnlimitedType::Life) || GetLife() > 0; }

int LifeManager::GetLife() const { return inventory->GetValue(ScoreType::Life); }

double LifeManager::GetPeriodSeconds() const { return LifeAddPeriod * TimeManager::GetCheatTimeScale(); }

int LifeManager::GetNextUpdateRemainingTime() const {
  if (GetMaxGainAmount() < 1) return 0;
  const double period = GetPeriodSeconds();
  return std::max(static_cast<int>(period - std::fmod(SecondsIntoPeriod(), period)), 0);
}

int LifeManager::SpendLife(int amount, int reasonId, int reasonItemId) {
  if (unlimited->IsActive(UnlimitedType::Life)) return GetLife();
  if (GetLife() < amount) return -1;
  inventory->Process(ExchangeData::Of(ScoreType::Life, -amount), reasonId, reasonItemId);
  if (!timers->activeEntryExists(node, TimerKey)) StartTimer();
  return GetLife();
}

int LifeManager::GainLife(int amount, int reasonId, int reasonItemId, const engine::Json& extra) {
  const int room = GetMaxGainAmount();
  inventory->Process(ExchangeData::Of(ScoreType::Life, std::min(amount, room)), reasonId, reasonItemId,
                     extra);
  if (amount >= room && timers->activeEntryExists(node, TimerKey)) timers->deleteTimeEntry(node, TimerKey);
  return GetLife();
}

// The timer service has already saved the timer as gone, so the life that it brings is counted at once: a
// save before the catch-up would otherwise hold neither, and the next start would begin the period anew. The
// next period starts a frame later, when the timer service has finished with the timer that ended.
void LifeManager::onTimeFinish(const std::string& key, int) {
  if (key != TimerKey) return;
  if (GetMaxGainAmount() > 0) {
    _lastKnownTimerStart += engine::FromSeconds(GetPeriodSeconds());
    AddRefilledLives(1);
  }
  CallAfterNFrame(this, 1, [this] { SetTimerFromKnownStartTime(false); });
}

void LifeManager::StartTimer() {
  _lastKnownTimerStart = Timestamp::GetServerDateTime();
  timers->startTimeEntry(node, TimerKey, static_cast<float>(LifeAddPeriod));
}

double LifeManager::SecondsIntoPeriod() const {
  return engine::ToSeconds(Timestamp::GetServerDateTime() - _lastKnownTimerStart);
}

void LifeManager::SetTimerFromKnownStartTime(bool withDelete) {
  const double period = GetPeriodSeconds();
  const int gained =
      static_cast<int>(std::max(std::min<double>(SecondsIntoPeriod() / period, GetMaxGainAmount()), 0.0));
  if (gained > 0) AddRefilledLives(gained);
  if (GetLife() >= MaxLife) {
    if (withDelete) timers->deleteTimeEntryLog(node, TimerKey);
    return;
  }

  // Only a dormant record takes a begin date. A new timer would be saved as beginning now, and a restart
  // would then lose the part of the period that has already passed.
  if (!timers->activeEntryLogExists(node, TimerKey)) {
    const std::string timer = timers->startTimeEntry(node, TimerKey, static_cast<float>(LifeAddPeriod));
    timers->unboundAndFreezeTimeEntry(timers->getActiveEntry(timer));
  }
  // The record keeps the whole period, which the timers scale as they do for any timer.
  _lastKnownTimerStart += engine::FromSeconds(gained * period);
  timers->updateAndReboundTimeEntry(
      node, TimerKey, _lastKnownTimerStart + std::chrono::seconds(LifeAddPeriod), _lastKnownTimerStart);
}

void LifeManager::AddRefilledLives(int gained) {
  LogManager::LogAction(LogConstants::LIVE_TIMER_INCREASE);
  inventory->Process(ExchangeData::Of(ScoreType::Life, gained), LogConstants::LIVE_TIMER_INCREASE);
}

// The end of any unlimited period fills the lives, not only that of unlimited lives.
void LifeManager::OnUnlimitedTypeFinished() {
  GainLife(GetMaxGainAmount(), LogConstants::LIVE_UNLIMITED_FINISH);
  OnLifeUpdate.Fire();
}

}  // namespace quimbrell
