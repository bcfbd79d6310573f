#pragma once

#include <cstdint>
#include <string>

namespace quimbrell {

struct JoxSystemInfo {
  int ApplicationBuildNumber = 0;
  std::int64_t ApplicationInstallDate = 0;  // Unix seconds
  std::int64_t ApplicationUpdateDate = 0;
  std::string DeviceModel;
  std::string DeviceLocale;
  int OSVersionCode = 0;  // Android's API level
  std::string OSBuildNumber;
};

namespace JoxSystemInfoHelper {
// Asks the device only once. If that throws, the record stays empty.
const JoxSystemInfo& GetSystemInfo();
JoxSystemInfo LoadInfoFromDevice();
}  // namespace JoxSystemInfoHelper

}  // namespace quimbrell
