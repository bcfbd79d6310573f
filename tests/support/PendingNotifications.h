#pragma once

#include <map>

#include "host/Notifications.h"

// A device's notifications that are only kept: the delay of each scheduled one in seconds, by its id, until
// it is cancelled.
struct PendingNotifications : host::Notifications {
  bool Initialize() override { return true; }
  bool AreAllowed() override { return true; }
  void Schedule(host::Notification notification, int delaySeconds) override {
    delays[notification.id] = delaySeconds;
  }
  void Cancel(int id) override { delays.erase(id); }
  void CancelAll() override { delays.clear(); }
  void SetBadge(int) override {}

  std::map<int, int> delays;
};
