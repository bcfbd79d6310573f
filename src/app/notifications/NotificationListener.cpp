/*
 * Writes a log action for each notification that arrives or is opened, fed by the two signals that
 * NotificationManager fires. It also turns the host's word on permission into a yes, a no or no
 * answer, and AskPermission acts on a plain no alone.
 */
#include "app/notifications/NotificationListener.h"

#include "app/notifications/NotificationManager.h"
#include "app/notifications/NotifyMePopup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "host/Notifications.h"

namespace quimbrell {

void NotificationListener::OnStart() {
  signalBus->Subscribe<NotificationReceivedSignal>(this, [](const NotificationReceivedSignal& signal) {
    for (const NotificationData& received : signal.ReceivedNotifications)
      LogManager::LogAction(LogConstants::NOTIFICATION_RECIEVED, received.Id);
  });
  signalBus->Subscribe<NotificationClickedSignal>(this, [](const NotificationClickedSignal& signal) {
    LogManager::LogAction(LogConstants::NOTIFICATION_OPENED, signal.Notification.Id);
  });
}

std::optional<bool> NotificationListener::CheckSystemStatus() {
  try {
    return host::Notifications::Get().AreAllowed();
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
    return std::nullopt;
  }
}

bool NotificationListener::AskPermission() {
  const std::optional<bool> isAllowed = CheckSystemStatus();
  // An empty optional equals neither false nor true. A failed query therefore shows no warning and
  // leaves the setting as it is, yet the caller still gets false.
  if (isAllowed == false) {
    popupManager->Show<NotificationWarningPopup>();
    notificationManager->SetNotificationEnabled(false);
  }
  return isAllowed == true;
}

}  // namespace quimbrell
