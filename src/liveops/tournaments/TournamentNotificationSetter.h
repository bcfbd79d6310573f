#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class GameConfigurationManager;
class NotificationManager;
class TournamentManager;

// Keeps two reminders in step with the tournament: one some hours before the running one finishes, and one
// for the next.
class TournamentNotificationSetter : public engine::Component {
 public:
  void UpdateNotification();

 private:
  void OnStart() override { Run(Follow()); }
  engine::Routine Follow();

  engine::Inject<TournamentManager> tournaments;
  engine::Inject<NotificationManager> notifications;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<engine::SignalBus> signalBus;
  int _intervalBeforeFinish = 28800;
};

}  // namespace quimbrell
