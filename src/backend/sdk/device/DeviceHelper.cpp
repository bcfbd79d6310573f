/*
 * Derives coarse facts about the device, such as system version, form factor and likely year, from
 * what the host reports. Each call asks the host anew and keeps nothing.
 */
#include "backend/sdk/device/DeviceHelper.h"

#include "host/Device.h"

namespace NimbCore {
namespace {

constexpr float largestPhoneInches = 6.5f;

// Empty when the prefix is not there.
std::string VersionAfter(std::string_view text, std::string_view prefix) {
  const auto at = text.find(prefix);
  if (at == text.npos) return "";
  text.remove_prefix(at + prefix.size());
  const auto belongs = [](unsigned char c) {
    return std::isalnum(c) || std::string_view("_(.)?").find(c) != std::string_view::npos;
  };
  // Keeps the leading run of version characters: "Android OS 10 / API-29" is cut to "10 / API-29",
  // and the space ends it at "10".
  return {text.begin(), std::ranges::find_if_not(text, belongs)};
}

}  // namespace

std::string DeviceHelper::GetOsVersion() {
  constexpr std::pair<std::string_view, std::string_view> systems[] = {
      {"Android", "Android OS "}, {"iPhone", "iPhone OS "}, {"iOS", "iOS "}, {"Windows", "Windows "}};
  std::string version = host::Device::Get().Facts().operatingSystem;
  for (const auto& [name, prefix] : systems) {
    // A text that has the name but not the longer prefix ends up empty. Later rounds test the
    // shortened text, and "10" matches no further name.
    if (version.find(name) != version.npos) version = VersionAfter(version, prefix);
  }
  return version;
}

float DeviceHelper::GetScreenInch() {
  const host::Display display = host::Device::Get().GetDisplay();
  // The diagonal over the density: 1080 by 2400 at 420 dots per inch is about 2632 / 420, or 6.27
  // inches, a phone. Exactly 6.5 is still a phone.
  return static_cast<float>(std::hypot(display.width, display.height) / display.dotsPerInch);
}

std::string DeviceHelper::GetDeviceType() {
  return GetScreenInch() > largestPhoneInches ? "tablet" : "phone";
}

std::string DeviceHelper::GetPlatform() {
  return host::Device::Get().Facts().isApplePhone ? "ios" : "android";
}

int DeviceHelper::GetDeviceYear() {
  const host::DeviceFacts& device = host::Device::Get().Facts();
  const int memory = device.memoryMegabytes;
  // The first bound that fits wins, so their order matters. 1024 MB at 1300 MHz gives 2012, at
  // 1200 MHz 2011. Above 1536 MB only memory counts.
  if (memory <= 768) return device.processorCount > 1 ? 2010 : 2009;
  if (memory <= 1024) return device.processorMegahertz >= 1300 ? 2012 : 2011;
  if (memory <= 1536) return device.processorMegahertz >= 1800 ? 2013 : 2012;
  if (memory <= 2048) return 2013;
  if (memory <= 3072) return 2014;
  return memory <= 5120 ? 2015 : 2016;
}

}  // namespace NimbCore
