/*
 * Counts the low-memory warnings that the application raises, stores the count in the preferences
 * after each one, and logs a description of the device when the count reaches reportedWarning.
 * Initialize looks up the device year beforehand, so the handler only has to pass it on.
 */
#include "app/device/DeviceQualityManager.h"

#include "backend/sdk/device/DeviceHelper.h"
#include "data/logs/LogManager.h"
#include "engine/Application.h"
#include "engine/storage/Preferences.h"
#include "host/Device.h"

namespace quimbrell {

namespace {

constexpr int reportedWarning = 2;  // a single one is common, and means little

LogExtra DescribeDevice(int year) {
  host::Device& device = host::Device::Get();
  const host::GraphicsFacts graphics = device.GetGraphics();
  // The shift by 20 turns bytes into whole mebibytes, rounding down: 5767168 bytes, or 5.5, are
  // reported as 5.
  return {
      {"deviceYear", year},
      {"cpuCore", device.Facts().processorCount},
      {"cpuFreq", device.Facts().processorMegahertz},
      {"systemMemorySize", device.Facts().memoryMegabytes},
      {"graphicsMemorySize", graphics.memoryMegabytes},
      {"graphicsShaderLevel", graphics.shaderLevel},
      {"supports_etc2", graphics.textureFormats.contains("ETC2_RGB")},
      {"totalManagedMemoryMb", device.GetMemoryUse().allocatedBytes >> 20},
  };
}

}  // namespace

void DeviceQualityManager::Initialize() {
  deviceYear = NimbCore::DeviceHelper::GetDeviceYear();
  engine::Application::LowMemory().Subscribe(this, &DeviceQualityManager::OnLowMemory);
}

void DeviceQualityManager::OnLowMemory() {
  // Tests for equality, so the third and later warnings raise the count without logging again.
  if (++lowMemoryCount == reportedWarning) {
    LogManager::sendLogWarningEvent("Low Memory Event", LogPriority::HIGH, "DeviceQualityManager",
                                    "OnLowMemory", DescribeDevice(deviceYear));
  }
  engine::Preferences::SetInt("LowMemoryEventCount", lowMemoryCount);
  // Written out at once, because a process short of memory may be killed before a later save.
  engine::Preferences::Save();
}

}  // namespace quimbrell
