#include "backend/sdk/client/VersionHelper.h"

#include "engine/base/Text.h"

namespace NimbCore {

int VersionHelper::getGameVersion(std::string_view version) {
  std::vector<std::string_view> parts = engine::Split(version, ".");
  parts.resize(3);
  std::string digits;
  for (const std::string_view part : parts)
    digits += fmt::format("{:03}", engine::ParseNumber<int>(part).value_or(0));
  return engine::ParseNumber<int>(digits).value_or(0);
}

}  // namespace NimbCore
