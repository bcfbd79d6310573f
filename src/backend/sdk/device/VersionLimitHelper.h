#pragma once

#include "engine/crypto/Version.h"

namespace NimbCore {

class NimbManager;

struct VersionExtensions {
  // 1.26.0 is 1026000, and so is 1.26.
  static int ToInt(const engine::Version& version);
};

class VersionLimitHelper {
 public:
  // The highest version that the backend allows; 0 when its setting is missing or is no version.
  static int getMaxVersion(const NimbManager& nimbManager);
};

}  // namespace NimbCore
