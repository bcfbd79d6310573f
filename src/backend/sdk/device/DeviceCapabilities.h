#pragma once

#include "engine/records/Json.h"

namespace NimbCore {

class DeviceCapabilities {
 public:
  // A report on the machine. What cannot be found out is logged and left out.
  static engine::Json GetDeviceCapabilities();
};

}  // namespace NimbCore
