/*
 * Polls the scheduled notifications once a second of real time and hands over those due in one
 * batch.
 */
#include "host/DesktopNotifications.h"

namespace host {

std::unique_ptr<Notifications> Notifications::MakeDesktopForm() {
  return std::make_unique<DesktopNotifications>();
}

bool DesktopNotifications::Initialize() {
  if (!delivery.IsRunning()) delivery = engine::Run(lifetime, Deliver());
  return true;
}

void DesktopNotifications::Schedule(Notification notification, int delaySeconds) {
  // Read before the notification is moved from.
  const int id = notification.id;
  pending[id] = {std::move(notification), engine::Time::UtcNow() + std::chrono::seconds(delaySeconds)};
}

engine::Routine DesktopNotifications::Deliver() {
  while (true) {
    co_await engine::RealSeconds(1);

    std::vector<Notification> due;
    for (const auto& [id, entry] : pending) {
      if (entry.due <= engine::Time::UtcNow()) due.push_back(entry.notification);
    }
    // Erasing inside the loop above would invalidate its iterator. Removal comes before the event,
    // so a handler can schedule the same id again.
    for (const Notification& notification : due) Cancel(notification.id);
    if (!due.empty()) received.FireProtected(due);
  }
}

}  // namespace host
