#pragma once

#include "app/notifications/NotificationData.h"
#include "core/managers/BaseManager.h"

namespace quimbrell {

class DataManager;
class LocalizationManager;

// Those that fell due while the game was running.
struct NotificationReceivedSignal {
  std::vector<NotificationData> ReceivedNotifications;
};

// The player opened the game from it.
struct NotificationClickedSignal {
  NotificationData Notification;
};

// Schedules local notifications in the player's language, if the player wants them.
//
//   notifications->AddNotification(NotificationDataLifeFull(seconds));
//   notifications->EndNotification(NotificationDataLifeFull::KindId);
class NotificationManager : public BaseManager {
 public:
  bool NotificationEnabled() const { return notificationEnabled; }
  void SetNotificationEnabled(bool enabled);  // switching off cancels all that is pending

  // Gives the id, whether or not anything was scheduled.
  int AddNotification(const NotificationData& notification);
  void EndNotification(int id);
  void EndAllNotifications();

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<DataManager> dataManager;
  engine::Inject<LocalizationManager> localization;
  engine::Inject<engine::SignalBus> signalBus;

  bool notificationEnabled = false;
};

}  // namespace quimbrell
