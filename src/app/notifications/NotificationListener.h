#pragma once

#include "engine/scene/Component.h"
#include "engine/signals/SignalBus.h"

namespace quimbrell {

class NotificationManager;
class PopupManager;

// Logs the notifications that arrive or are opened, and asks the system whether any may be shown.
class NotificationListener : public engine::Component {
 public:
  // No answer when the system cannot say, which is logged.
  static std::optional<bool> CheckSystemStatus();

  // For a player who wants notifications on. When the system forbids them, says so and keeps them off.
  bool AskPermission();

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<NotificationManager> notificationManager;
  engine::Inject<PopupManager> popupManager;
};

}  // namespace quimbrell
