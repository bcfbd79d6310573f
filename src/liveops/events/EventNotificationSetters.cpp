#include "liveops/events/EventNotificationSetters.h"

#include "app/notifications/NotificationManager.h"
#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "engine/Engine.h"
#include "session/MockScoreManager.h"

namespace quimbrell {

ENGINE_COMPONENT(DeliveryEventNotificationSetter);
ENGINE_COMPONENT(OrangeEventNotificationSetter);

WeeklyEventNotificationSetter::Kind DeliveryEventNotificationSetter::Of() const {
  return {WeeklyEventType::DeliveryEvent, NotificationDataDeliveryEventStart::KindId,
          NotificationDataDeliveryEventFinish::KindId, "DeliveryEvent.ReminderIntervalBeforeFinish"};
}

WeeklyEventNotificationSetter::Kind OrangeEventNotificationSetter::Of() const {
  return {WeeklyEventType::OrangeEvent, NotificationDataOrangeEventStart::KindId,
          NotificationDataOrangeEventFinish::KindId, "OrangeEvent.ReminderIntervalBeforeFinish"};
}

engine::Routine WeeklyEventNotificationSetter::Begin() {
  co_await engine::Until(
      [this] { return events->IsReady() && notifications->IsReady() && configuration->IsReady(); });
  _intervalBeforeFinish = configuration->GetIntConfiguration(Of().intervalKey, 28800);
  UpdateNotification();
  signalBus->Subscribe<WeeklyEventStartedSignal>(this,
                                                 [this](const auto& s) { OnSignal(s.weeklyEventType); });
  // A completion is reported while the event still counts as active, but it runs no more.
  signalBus->Subscribe<WeeklyEventCompletedSignal>(this, [this](const auto& s) {
    if (s.weeklyEventType == Of().type) Schedule(false);
  });
  signalBus->Subscribe<WeeklyEventEndedSignal>(this, [this](const auto& s) { OnSignal(s.weeklyEventType); });
}

void WeeklyEventNotificationSetter::OnSignal(WeeklyEventType type) {
  if (type == Of().type) UpdateNotification();
}

void WeeklyEventNotificationSetter::UpdateNotification() { Schedule(events->IsEventActive(Of().type)); }

void WeeklyEventNotificationSetter::Schedule(bool isRunning) {
  const Kind kind = Of();
  const WeeklyEventInfo* info = events->GetEventInfo(kind.type);
  if (!info || progress->GetLevel() < info->minLevel) return;
  const int interval = _intervalBeforeFinish;
  if (isRunning) {
    const auto left = static_cast<int>(events->GetRemainingTime(kind.type));
    if (left < interval) return;  // a reminder scheduled earlier stays
    notifications->EndNotification(kind.finishId);
    notifications->AddNotification(NotificationData::OfKind(kind.finishId, left - interval));
    return;
  }
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const std::int64_t start = events->CalculateStartDateTime(*info);
  notifications->EndNotification(kind.finishId);
  notifications->EndNotification(kind.startId);
  // Only a window still to come, in a week that holds the event, has anything to tell of. One that is open
  // or over without the event running holds none that will: it was completed, or is not held this week.
  if (start <= now || !WeeklyEventManager::RunsInWeek(*info, WeeklyEventManager::WeekNumber(start))) return;
  notifications->AddNotification(NotificationData::OfKind(
      kind.finishId, static_cast<int>(events->CalculateEndDateTime(*info) - now) - interval));
  notifications->AddNotification(NotificationData::OfKind(kind.startId, static_cast<int>(start - now)));
}

}  // namespace quimbrell
