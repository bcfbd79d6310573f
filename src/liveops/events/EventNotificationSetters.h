#pragma once

#include "engine/scene/Component.h"
#include "liveops/events/WeeklyEventManager.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class GameConfigurationManager;
class NotificationManager;

// Keeps an event's two reminders in step with it: one for the opening of its window, one some hours before
// the end.
class WeeklyEventNotificationSetter : public engine::Component {
 public:
  void UpdateNotification();
  int GetIntervalBeforeFinish() const { return _intervalBeforeFinish; }

 protected:
  struct Kind {
    WeeklyEventType type;
    int startId, finishId;
    const char* intervalKey;
  };
  virtual Kind Of() const = 0;

 private:
  void OnStart() override { Run(Begin()); }
  engine::Routine Begin();
  void OnSignal(WeeklyEventType type);
  void Schedule(bool isRunning);

  engine::Inject<WeeklyEventManager> events;
  engine::Inject<NotificationManager> notifications;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<engine::SignalBus> signalBus;
  int _intervalBeforeFinish = 28800;
};

class DeliveryEventNotificationSetter : public WeeklyEventNotificationSetter {
  Kind Of() const override;
};

class OrangeEventNotificationSetter : public WeeklyEventNotificationSetter {
  Kind Of() const override;
};

}  // namespace quimbrell
