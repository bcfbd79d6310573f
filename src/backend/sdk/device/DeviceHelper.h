#pragma once

#include <string>

namespace NimbCore {

class DeviceHelper {
 public:
  // "10" of "Android OS 10 / API-29". Of a system that it does not know, the whole text.
  static std::string GetOsVersion();
  static float GetScreenInch();
  static std::string GetDeviceType();  // "tablet" or "phone"
  static std::string GetPlatform();    // "ios" or "android"
  // When a phone with this much memory and speed would have been new.
  static int GetDeviceYear();
};

}  // namespace NimbCore
