/*
 * Builds the system record from the host device on first use and keeps it until the engine shuts
 * down.
 */
#include "core/native/JoxSystemInfoHelper.h"

#include "engine/Loop.h"
#include "host/Device.h"

namespace quimbrell {
namespace {

struct HeldInfo {
  JoxSystemInfo info;
  engine::Lifetime lifetime;
};

std::optional<HeldInfo> _systemInfo;

}  // namespace

const JoxSystemInfo& JoxSystemInfoHelper::GetSystemInfo() {
  if (!_systemInfo) {
    // The record is in place before the device is asked, so after a throw later calls return its
    // defaults without another attempt. OSVersionCode is then 0, which JoxJobSchedulerHelper takes
    // as unsupported.
    _systemInfo.emplace();
    // The subscription hangs on the lifetime inside the record, so resetting the record ends both.
    engine::Loop::On(engine::Phase::Shutdown).Subscribe(_systemInfo->lifetime, [] { _systemInfo.reset(); });
    _systemInfo->info = LoadInfoFromDevice();
  }
  return _systemInfo->info;
}

JoxSystemInfo JoxSystemInfoHelper::LoadInfoFromDevice() {
  host::Device& device = host::Device::Get();
  const host::Installation installation = device.GetInstallation();
  const host::DeviceFacts& facts = device.Facts();
  return {
      .ApplicationBuildNumber = installation.buildNumber,
      .ApplicationInstallDate = installation.installDate,
      .ApplicationUpdateDate = installation.updateDate,
      .DeviceModel = facts.model,
      .DeviceLocale = facts.locale,
      .OSVersionCode = facts.apiLevel,
      .OSBuildNumber = facts.systemBuild,
  };
}

}  // namespace quimbrell
