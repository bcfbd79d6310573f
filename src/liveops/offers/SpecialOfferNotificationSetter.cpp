/*
 * Keeps one reminder in step with the running offer: Begin waits for both managers, sets it once
 * and renews it at each SpecialOfferSignal.
 */
#include "liveops/offers/SpecialOfferNotificationSetter.h"

#include "app/notifications/NotificationManager.h"
#include "engine/Engine.h"
#include "liveops/offers/SpecialOfferManager.h"

namespace quimbrell {

ENGINE_COMPONENT(SpecialOfferNotificationSetter);

engine::Routine SpecialOfferNotificationSetter::Begin() {
  co_await engine::Until([this] { return offers->IsReady() && notifications->IsReady(); });
  UpdateNotification();
  signalBus->Subscribe<SpecialOfferSignal>(this, [this] { UpdateNotification(); });
}

void SpecialOfferNotificationSetter::UpdateNotification() {
  // With 5400 seconds left the delay is 1800. With 3600 or less, or -1 for no offer, it falls
  // below 1 and the reminder is ended.
  const int delay = offers->GetActiveOfferTimeLeft() - ReminderBeforeEnd;
  if (delay < 1) return notifications->EndNotification(NotificationDataSpecialOfferReminder::KindId);
  notifications->AddNotification(NotificationDataSpecialOfferReminder(delay));
}

}  // namespace quimbrell
