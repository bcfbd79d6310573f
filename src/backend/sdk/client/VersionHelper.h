#pragma once

#include <string_view>

#include "engine/Application.h"

namespace NimbCore {

class VersionHelper {
 public:
  // "1.25.3" is 1025003. A part that is missing or no number counts as 0.
  static int getGameVersion(std::string_view version = engine::Application::Version());
};

}  // namespace NimbCore
