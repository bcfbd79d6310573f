/*
 * Keeps the day on which notifications were switched off, and runs the two popups that deal with
 * switching them on again. Enabling goes through the listener's permission check first, and only a
 * yes changes the setting, forgets the day and closes the popup.
 */
#include "app/notifications/NotifyMePopup.h"

#include <date/date.h>

#include <sstream>

#include "app/notifications/NotificationListener.h"
#include "app/notifications/NotificationManager.h"
#include "backend/sdk/TimeUtils.h"
#include "backend/sdk/Timestamp.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"

namespace quimbrell {

using engine::Preferences;

namespace {

constexpr char dateKey[] = "NotifyMe.LastEnabledDate";
// Year-month-day, for writing and reading alike. Text that doesn't fit it counts as no stored day.
constexpr char dateFormat[] = "%F";

engine::DateTime LocalNow() {
  return NimbCore::TimeUtils::SecondsToLocalDateTime(NimbCore::Timestamp::GetLocalTime());
}

}  // namespace

void NotifyMeDate::SetToday() {
  Preferences::SetString(dateKey, date::format(dateFormat, date::floor<date::days>(LocalNow())));
}

void NotifyMeDate::Forget() { Preferences::DeleteKey(dateKey); }

std::optional<double> NotifyMeDate::DaysSince() {
  std::istringstream text(Preferences::GetString(dateKey));
  date::sys_days day;
  if (!date::from_stream(text, dateFormat, day)) return std::nullopt;
  // Fractions count: with Monday stored, Wednesday at 06:00 local time gives 2.25.
  return std::chrono::duration<double, date::days::period>(LocalNow() - day).count();
}

ENGINE_COMPONENT(NotifyMePopup);
ENGINE_COMPONENT(NotificationWarningPopup);

void NotifyMePopup::Fields(engine::Archive& a) {
  a("EnableButton", EnableButton);
  a("CloseButton", CloseButton);
}

void NotifyMePopup::OnStart() {
  OnTap(EnableButton, &NotifyMePopup::Enable);
  OnTap(CloseButton, &NotifyMePopup::Close);
}

void NotifyMePopup::Enable() {
  // Without a clear yes this popup stays open, so the player can try again.
  if (!notificationListener->AskPermission()) return;

  notificationManager->SetNotificationEnabled(true);
  NotifyMeDate::Forget();
  Close();
}

void NotificationWarningPopup::Fields(engine::Archive& a) {
  a("AcceptButton", AcceptButton);
  a("CloseButton", CloseButton);
}

void NotificationWarningPopup::OnStart() {
  for (const auto& button : {AcceptButton, CloseButton}) OnTap(button, &NotificationWarningPopup::Close);
}

}  // namespace quimbrell
