/*
 * Schedules and withdraws the daily gift's two reminders according to the manager's present state.
 * It sets them once when everything is ready, then again on each signal that the gift was claimed
 * or became ready.
 */
#include "liveops/dailygift/DailyGiftNotificationSetter.h"

#include "app/notifications/NotificationManager.h"
#include "core/config/GameConfigurationManager.h"
#include "engine/Engine.h"
#include "liveops/dailygift/DailyGiftManager.h"

namespace quimbrell {

ENGINE_COMPONENT(DailyGiftNotificationSetter);

engine::Routine DailyGiftNotificationSetter::Begin() {
  co_await engine::Until(
      [this] { return gifts->IsReady() && notifications->IsReady() && configuration->IsReady(); });
  _reminderInterval = configuration->GetIntConfiguration("DailyGift.ReminderInterval", 3600);
  // Covers the state found at the start, for which no signal would come.
  UpdateNotification();
  signalBus->Subscribe<DailyGiftReadySignal>(this,
                                             [this](const DailyGiftReadySignal&) { UpdateNotification(); });
  signalBus->Subscribe<DailyGiftClaimedSignal>(
      this, [this](const DailyGiftClaimedSignal&) { UpdateNotification(); });
}

// Works from the current state alone, so it can be called at any time after the managers are
// ready. While the gift is locked it changes nothing.
void DailyGiftNotificationSetter::UpdateNotification() {
  if (!gifts->IsDailyGiftUnlocked()) return;
  // Fractions are cut off: 0.6 s left counts as 0 and ends the reminder.
  if (const int left = static_cast<int>(gifts->GetRemainingTime()); left > 0) {
    notifications->AddNotification(NotificationDataDailyGiftReady(left));
  } else {
    notifications->EndNotification(NotificationDataDailyGiftReady::KindId);
  }
  if (gifts->IsDailyGiftReady()) {
    notifications->AddNotification(NotificationDataDailyGiftForgotten(_reminderInterval));
  } else {
    notifications->EndNotification(NotificationDataDailyGiftForgotten::KindId);
  }
}

}  // namespace quimbrell
