#pragma once

#include "engine/scene/Component.h"

namespace quimbrell {

class NotificationManager;
class ZendeskManager;

// Reminds a player who leaves of the support replies that they have not read.
class ZendeskNotificationSetter : public engine::Component {
 private:
  void OnApplicationPause(bool paused) override;  // quitting pauses first

  engine::Inject<NotificationManager> notifications;
  engine::Inject<ZendeskManager> zendeskManager;
};

}  // namespace quimbrell
