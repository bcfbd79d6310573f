#pragma once

#include "engine/injection/Container.h"

namespace quimbrell {

class CheatManager;
class GameConfigurationManager;
class NotificationManager;

// Whenever the player leaves, schedules the reminders for one who stays away.
class PeriodicNotificationSetter : public engine::Component, public engine::IDisposable {
 public:
  void Dispose() override { SetPeriodicNotifications(); }

 private:
  void OnApplicationPause(bool paused) override;
  void SetPeriodicNotifications();
  int ComebackDelay() const;

  engine::Inject<NotificationManager> notifications;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<CheatManager> cheats;
};

}  // namespace quimbrell
