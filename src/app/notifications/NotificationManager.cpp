/*
 * Sits between the game and the host's notification scheduler. Arrivals and clicks from the host
 * are copied into the game's own type and fired on the signal bus, while requests from the game go
 * the other way, with their texts already localized. The player's switch is loaded first, since
 * both start-up and every later request depend on it.
 */
#include "app/notifications/NotificationManager.h"

#include "core/localization/LocalizationManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/Engine.h"
#include "host/Notifications.h"

namespace quimbrell {

using host::Notifications;

namespace {

NotificationData Copy(const host::Notification& arrived) {
  return {.Id = arrived.id,
          .TitleText = arrived.title,
          .BodyText = arrived.text,
          .BadgeNumber = arrived.badgeNumber,
          .Profile = arrived.profile,
          .UserData = arrived.userData};
}

}  // namespace

bool NotificationManager::CanInitialize() const { return dataManager->IsReady() && localization->IsReady(); }

engine::Routine NotificationManager::InitializeManager() {
  LoadData();

  Notifications& scheduler = Notifications::Get();
  // Both handlers are in place before Initialize runs, so anything the host reports while starting
  // up already has a listener. A batch becomes one signal, not one per notification.
  scheduler.received.Subscribe(this, [this](const std::vector<host::Notification>& arrived) {
    NotificationReceivedSignal signal;
    std::ranges::transform(arrived, std::back_inserter(signal.ReceivedNotifications), Copy);
    signalBus->Fire(signal);
  });
  scheduler.clicked.Subscribe(this, [this](const host::Notification& clicked) {
    signalBus->Fire(NotificationClickedSignal{Copy(clicked)});
  });

  const bool isStarted = scheduler.Initialize();
  engine::Log::Info(fmt::format("Notifications initialised: {}", isStarted));
  // Leaving here skips SetManagerReady, the step that lets AddNotification past its IsReady check.
  if (!isStarted) co_return;

  scheduler.SetBadge(0);
  if (!notificationEnabled) EndAllNotifications();
  SetManagerReady();
}

// Unlike the sound's and music's switches, any value but 0 is on.
void NotificationManager::LoadData() {
  notificationEnabled = dataManager->GetData<NimbAppInfoData>()->NotificationEnabled != 0;
}

void NotificationManager::SaveData(bool isImmediate) {
  const auto appInfo = dataManager->GetData<NimbAppInfoData>();
  // Stored as 1 or 0, so another non-zero value that LoadData took as on becomes 1 at the next
  // save.
  appInfo->NotificationEnabled = notificationEnabled;
  dataManager->SetData(appInfo, isImmediate);
}

// Switching on schedules nothing by itself; reminders come back only as callers add them again.
void NotificationManager::SetNotificationEnabled(bool enabled) {
  notificationEnabled = enabled;
  SaveData(false);
  if (!enabled) EndAllNotifications();
}

int NotificationManager::AddNotification(const NotificationData& notification) {
  if (!IsReady() || !notificationEnabled) return notification.Id;
  // A moment that has passed, or is now, has nothing left to remind of.
  if (notification.Delay <= 0) return notification.Id;

  // Texts are resolved now, not when the notification falls due, so the host holds finished
  // strings in the language of this moment.
  Notifications::Get().Schedule(
      {.id = notification.Id,
       .title = localization->GetLocalizedString(notification.TitleText, notification.ReplacementList),
       .text = localization->GetLocalizedString(notification.BodyText, notification.ReplacementList),
       .profile = notification.Profile,
       .badgeNumber = notification.BadgeNumber,
       .userData = notification.UserData},
      notification.Delay);
  return notification.Id;
}

void NotificationManager::EndNotification(int id) { Notifications::Get().Cancel(id); }

void NotificationManager::EndAllNotifications() { Notifications::Get().CancelAll(); }

}  // namespace quimbrell
