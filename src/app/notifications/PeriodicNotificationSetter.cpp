/*
 * Schedules two reminders when the app is paused or this component is disposed, and cancels the
 * comeback one when the app resumes. Nothing is scheduled until all three managers are ready.
 */
#include "app/notifications/PeriodicNotificationSetter.h"

#include "app/notifications/NotificationManager.h"
#include "core/config/GameConfigurationManager.h"
#include "engine/storage/Preferences.h"
#include "tools/CheatManager.h"

namespace quimbrell {

void PeriodicNotificationSetter::OnApplicationPause(bool paused) {
  if (paused) return SetPeriodicNotifications();
  if (notifications->IsReady()) notifications->EndNotification(NotificationDataComeback::KindId);
}

void PeriodicNotificationSetter::SetPeriodicNotifications() {
  if (!notifications->IsReady() || !configuration->IsReady() || !cheats->IsReady()) return;

  notifications->AddNotification(NotificationDataPeriodicDay3());
  notifications->AddNotification(NotificationDataComeback(ComebackDelay()));
}

int PeriodicNotificationSetter::ComebackDelay() const {
  using engine::Preferences;
  // The stored override counts only while cheats are allowed. Otherwise the fallback is 7 * 24 *
  // 3600 = 604800 seconds, one week.
  if (cheats->CanCheat() && Preferences::GetInt("ComebackCheat") == 1)
    return Preferences::GetInt("ComebackCheatInterval");
  return configuration->GetIntConfiguration("Comeback.Interval", 7 * 24 * 3600);
}

}  // namespace quimbrell
