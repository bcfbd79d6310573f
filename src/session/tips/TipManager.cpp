/*
 * Works out whether a tip level is on offer from the player's level, two timers, the session's
 * results and the tutorial, and keeps the answer in State. Activation starts both timers; starting
 * the level deletes only the active one, so the cooldown timer goes on holding back a new offer.
 * Activating, starting and ending an offer update State first and then fire
 * TipLevelActivationSignal.
 */
#include "session/tips/TipManager.h"

#include "app/TutorialManager.h"
#include "app/notifications/NotificationManager.h"
#include "core/config/GameConfigurationManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "data/timers/TimeManager.h"
#include "engine/Engine.h"
#include "session/MockScoreManager.h"
#include "session/progress/Match3ResultTracker.h"

namespace quimbrell {

bool TipManager::CanInitialize() const {
  return timers->IsReady() && mockScoreManager->IsReady() && configuration->IsReady() &&
         resultTracker->IsReady() && tutorials->IsReady() && dataManager->IsReady();
}

engine::Routine TipManager::InitializeManager() {
  timers->reboundAllUnboundedTimeEntries(node);
  CheckState();
  _maxTipLevel = configuration->GetIntConfiguration(MaxTipLevelConfigKey, 30);
  CancelReminder();
  SetManagerReady();
  co_return;
}

void TipManager::CheckState() { State = DeriveState(); }

TipManager::TipState TipManager::DeriveState() const {
  if (mockScoreManager->GetLevel() < configuration->GetIntConfiguration(MinLevelConfigKey, 17))
    return TipState::NotAvailable;
  // Active is tested before Cooldown because both timers run during an offer; the other order
  // would report Cooldown while the offer is still open.
  if (timers->activeEntryExists(node->name, ActiveTimeKey)) return TipState::Active;
  if (timers->activeEntryExists(node->name, CooldownTimeKey)) return TipState::Cooldown;
  if (resultTracker->GetSessionResults().empty()) return TipState::WaitingPlay;
  return tutorials->IsTutorialComplete(TutorialDataType::TipLevel) ? TipState::WaitingActivation
                                                                   : TipState::Tutorial;
}

void TipManager::TipLevelActivated() {
  tutorials->CompleteTutorial(TutorialDataType::TipLevel);
  State = TipState::Active;
  const float duration = configuration->GetFloatConfiguration(DurationCofigKey, 24 * 60 * 60);
  // Both timers get the same duration, so playing early brings no earlier offer: with the default
  // 24 hours, a level started after 2 leaves 22 of cooldown.
  timers->startTimeEntry(node, ActiveTimeKey, duration);
  timers->startTimeEntry(node, CooldownTimeKey, duration);
  signalBus->Fire(TipLevelActivationSignal{.Activated = true});
}

void TipManager::TipLevelStarted() {
  State = TipState::Cooldown;
  IsCurrentLevelTip = true;
  timers->deleteTimeEntryLog(node, ActiveTimeKey);
  signalBus->Fire(TipLevelActivationSignal{.Activated = false});
}

void TipManager::DeleteTimeKeys() {
  // Both timers go before EndOffer, whose CheckState would otherwise still find them and derive
  // Active or Cooldown.
  timers->deleteTimeEntryLog(node, ActiveTimeKey);
  timers->deleteTimeEntryLog(node, CooldownTimeKey);
  EndOffer();
}

void TipManager::onTimeFinish(const std::string& key, int) {
  if (key == ActiveTimeKey) EndOffer();
}

void TipManager::EndOffer() {
  CheckState();
  signalBus->Fire(TipLevelActivationSignal{.Activated = false});
}

int TipManager::SecondsLeft(const char* key) const {
  const TimeManager::Entry timer = timers->getActiveEntry(node->name, key);
  return timer ? std::max(0, static_cast<int>(timer->GetSecondsToFinish())) : 0;
}

int TipManager::GetTipLevel() const { return ClampLevel(dataManager->GetData<NimbCommonData>()->TipLevel); }

void TipManager::SetTipLevel(int level) {
  const auto common = dataManager->GetData<NimbCommonData>();
  common->TipLevel = ClampLevel(level);
  dataManager->SetData(common);
}

int TipManager::ClampLevel(int level) const {
  // With a maximum of 30, level 30 stays and 31 becomes 31 % 30 = 1. A maximum of 0, the value
  // before initialization, turns wrapping off and so avoids a division by zero.
  if (_maxTipLevel != 0 && level > _maxTipLevel) level %= _maxTipLevel;
  return std::max(level, 1);
}

void TipManager::OnApplicationPause(bool paused) { paused ? ScheduleReminder() : CancelReminder(); }

void TipManager::ScheduleReminder() {
  // A reminder is scheduled only while an offer is open; the notification manager is optional and
  // may be absent.
  if (State != TipState::Active || !notifications) return;
  notifications->AddNotification(
      NotificationDataTipLevel(configuration->GetIntConfiguration(NotificationDelayConfigKey, 7200)));
}

void TipManager::CancelReminder() {
  if (notifications && notifications->IsReady())
    notifications->EndNotification(NotificationDataTipLevel::KindId);
}

}  // namespace quimbrell
