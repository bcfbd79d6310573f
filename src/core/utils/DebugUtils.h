#pragma once

#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "engine/records/Archive.h"

namespace quimbrell::DebugUtils {

// For logs: "{1, 2}" of a list, "{a:1, b:2}" of a map, and "null" of none.
template <class Collection>
std::string ToString(const Collection* collection) {
  if (!collection) return "null";

  std::vector<std::string> items;
  for (const auto& item : *collection) {
    if constexpr (engine::MapLike<Collection>) {
      items.push_back(fmt::format("{}:{}", item.first, item.second));
    } else {
      items.push_back(fmt::to_string(item));
    }
  }
  return fmt::format("{{{}}}", fmt::join(items, ", "));
}

}  // namespace quimbrell::DebugUtils
