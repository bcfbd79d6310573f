/*
 * Schedules a local notification for the time when the last missing life will be back, and does so
 * again at each life update.
 */
#include "social/lives/LifeFullNotificationSetter.h"

#include "app/notifications/NotificationManager.h"
#include "economy/lives/LifeManager.h"

namespace quimbrell {

engine::Routine LifeFullNotificationSetter::FollowLives() {
  co_await lifeManager->WaitForActivation();
  co_await notifications->WaitForActivation();
  UpdateNotification();
  lifeManager->OnLifeUpdate.Subscribe(this, &LifeFullNotificationSetter::UpdateNotification);
}

void LifeFullNotificationSetter::UpdateNotification() {
  const int missing = lifeManager->GetMaxGainAmount();
  if (missing <= 0) return notifications->EndNotification(NotificationDataLifeFull::KindId);

  // The next life needs only the rest of its period, the others a whole one: with 3 missing, 600
  // seconds left and a period of 1800, the delay is 600 + 1800 * 2 = 4200.
  const int delay = lifeManager->GetNextUpdateRemainingTime() +
                    static_cast<int>(lifeManager->GetPeriodSeconds() * (missing - 1));
  notifications->AddNotification(NotificationDataLifeFull(delay));
}

}  // namespace quimbrell
