#pragma once

#include "host/Service.h"

namespace host {

// The phone's gallery. The desktop has none, so there nothing is ever picked.
class PicturePicker : public Service<PicturePicker> {
 public:
  static std::unique_ptr<PicturePicker> MakeDesktopForm();

  // It returns at once: ask Picked from time to time.
  virtual void LaunchGallery() = 0;

  // The picture's file.
  const std::optional<std::string>& Picked() const { return picked; }
  void Forget() { picked.reset(); }

 protected:
  std::optional<std::string> picked;
};

}  // namespace host
