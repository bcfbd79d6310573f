#pragma once

#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class NotificationManager;
class SpecialOfferManager;

// Reminds of the running offer an hour before it ends.
class SpecialOfferNotificationSetter : public engine::Component {
 public:
  static constexpr int ReminderBeforeEnd = 3600;

  void UpdateNotification();

 private:
  void OnStart() override { Run(Begin()); }
  engine::Routine Begin();

  engine::Inject<SpecialOfferManager> offers;
  engine::Inject<NotificationManager> notifications;
  engine::Inject<engine::SignalBus> signalBus;
};

}  // namespace quimbrell
