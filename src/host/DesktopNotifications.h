#pragma once

#include "engine/base/Time.h"
#include "engine/routines/Routine.h"
#include "host/Notifications.h"

namespace host {

// Keeps notifications for as long as the process lives, and hands the game those that fall due. Nothing is
// shown on the desktop.
class DesktopNotifications : public Notifications {
 public:
  struct Pending {
    Notification notification;
    engine::DateTime due;
  };

  bool Initialize() override;
  bool AreAllowed() override { return true; }
  void Schedule(Notification notification, int delaySeconds) override;
  void Cancel(int id) override { pending.erase(id); }
  void CancelAll() override { pending.clear(); }
  void SetBadge(int) override {}

  std::map<int, Pending> pending;  // by id

 private:
  engine::Routine Deliver();

  engine::RoutineHandle delivery;
};

}  // namespace host
