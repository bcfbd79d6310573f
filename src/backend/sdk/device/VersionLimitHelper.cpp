/*
 * Packs versions into single integers, so that a limit can be compared as a number.
 */
#include "backend/sdk/device/VersionLimitHelper.h"

#include "backend/sdk/NimbManager.h"

namespace NimbCore {

int VersionExtensions::ToInt(const engine::Version& version) {
  // Summed in 64 bits, then capped: major 2148 would overflow an int. Order holds while minor and
  // build stay below 1000.
  const std::int64_t number =
      version.major * 1'000'000LL + version.minor * 1'000LL + std::max(version.build, 0);
  return static_cast<int>(std::min<std::int64_t>(number, std::numeric_limits<int>::max()));
}

int VersionLimitHelper::getMaxVersion(const NimbManager& nimbManager) {
  const auto limit = engine::Version::TryParse(nimbManager.getSettings("versionLimitGgl", "0.0.0"));
  return limit ? VersionExtensions::ToInt(*limit) : 0;
}

}  // namespace NimbCore
