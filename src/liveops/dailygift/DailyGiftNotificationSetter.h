#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class DailyGiftManager;
class GameConfigurationManager;
class NotificationManager;

// Keeps the reminders of the daily gift in step with it: one for when it is ready, one for when it waits.
class DailyGiftNotificationSetter : public engine::Component {
 public:
  void UpdateNotification();
  void SetReminderTime(int seconds) { _reminderInterval = seconds; }
  int GetReminderInterval() const { return _reminderInterval; }

 private:
  void OnStart() override { Run(Begin()); }
  engine::Routine Begin();

  engine::Inject<DailyGiftManager> gifts;
  engine::Inject<NotificationManager> notifications;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<engine::SignalBus> signalBus;

  int _reminderInterval = 3600;
};

}  // namespace quimbrell
