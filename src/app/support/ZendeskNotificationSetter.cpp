/*
 * Keeps the reminder of unread replies in step with their count each time the game is paused.
 */
#include "app/support/ZendeskNotificationSetter.h"

#include "app/notifications/NotificationManager.h"
#include "app/support/ZendeskManager.h"

namespace quimbrell {

void ZendeskNotificationSetter::OnApplicationPause(bool paused) {
  constexpr int delaySeconds = 600;
  if (!paused || !zendeskManager->IsReady()) return;

  // With nothing left to read, an earlier reminder is ended instead of a new one being added.
  if (zendeskManager->UpdateCount == 0)
    return notifications->EndNotification(NotificationDataZendeskMessage::KindId);
  notifications->AddNotification(NotificationDataZendeskMessage(delaySeconds));
}

}  // namespace quimbrell
