#pragma once

#include <tsl/ordered_map.h>

#include "engine/base/Text.h"

namespace quimbrell {

struct BundleNameHash {
  size_t operator()(const std::string& name) const { return std::hash<std::string>()(engine::ToLower(name)); }
};

struct BundleNameEqual {
  bool operator()(const std::string& a, const std::string& b) const {
    return engine::EqualsIgnoringCase(a, b);
  }
};

// By bundle name, whatever its case, in the order of insertion.
template <class Value>
using BundleTable = tsl::ordered_map<std::string, Value, BundleNameHash, BundleNameEqual>;

}  // namespace quimbrell
