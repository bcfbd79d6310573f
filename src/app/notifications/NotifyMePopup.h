#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

class NotificationListener;
class NotificationManager;

// The day, by the device's calendar, since which notifications have been off.
struct NotifyMeDate {
  static void SetToday();
  static void Forget();
  // From the start of that day; none when no day is stored.
  static std::optional<double> DaysSince();
};

// Asks a player who has gone without notifications for a while to switch them on.
class NotifyMePopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnOutsideClick() override { Close(); }

 private:
  void OnStart() override;
  void Enable();

  engine::Inject<NotificationManager> notificationManager;
  engine::Inject<NotificationListener> notificationListener;

  engine::Ref<engine::Button> EnableButton;
  engine::Ref<engine::Button> CloseButton;
};

// The system's settings forbid the game's notifications.
class NotificationWarningPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnOutsideClick() override { Close(); }

 private:
  void OnStart() override;

  engine::Ref<engine::Button> AcceptButton;
  engine::Ref<engine::Button> CloseButton;
};

}  // namespace quimbrell
