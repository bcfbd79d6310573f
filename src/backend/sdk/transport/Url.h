#pragma once

#include <string>
#include <string_view>

#include "backend/sdk/TextMap.h"

namespace NimbCore {

// Nothing is escaped here: that is the caller's job.
class Url {
 public:
  static std::string addQueryString(std::string_view path, std::string_view key, std::string_view value);
  static std::string getFullUrl(std::string path, const TextMap& query);
};

}  // namespace NimbCore
