#pragma once

#include "engine/signals/Event.h"
#include "host/Service.h"

namespace host {

struct Notification {
  int id = 0;
  std::string title;
  std::string text;
  std::string profile;  // its sound and channel
  int badgeNumber = -1;
  std::map<std::string, std::string> userData;
};

// The system's scheduler of local notifications.
class Notifications : public Service<Notifications> {
 public:
  static std::unique_ptr<Notifications> MakeDesktopForm();

  virtual bool Initialize() = 0;
  // Whether the system's settings let the game notify. Throws when that cannot be found out.
  virtual bool AreAllowed() = 0;

  // It takes the place of a pending one with the same id.
  virtual void Schedule(Notification notification, int delaySeconds) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  virtual void SetBadge(int number) = 0;

  engine::Event<const std::vector<Notification>&> received;  // they fell due while the game was running
  engine::Event<const Notification&> clicked;
};

}  // namespace host
