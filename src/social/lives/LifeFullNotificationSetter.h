#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Component.h"

namespace quimbrell {

class LifeManager;
class NotificationManager;

// Keeps one local notification scheduled for the moment when the lives will be full again.
class LifeFullNotificationSetter : public engine::Component {
 private:
  void OnStart() override { Run(FollowLives()); }
  engine::Routine FollowLives();
  void UpdateNotification();

  engine::Inject<LifeManager> lifeManager;
  engine::Inject<NotificationManager> notifications;
};

}  // namespace quimbrell
