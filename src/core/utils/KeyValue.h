/*
 * A pair that is archived under the short names "k" and "v" and is equal to another when both
 * members are.
 */
#pragma once

#include <string>

#include "engine/records/Archive.h"

namespace quimbrell {

template <class K, class V>
struct KeyValue {
  void Fields(engine::Archive& a) {
    a("k", Key);
    a("v", Value);
  }
  bool operator==(const KeyValue&) const = default;

  // The braces make a plain number start at 0 instead of an undetermined value.
  K Key{};
  V Value{};
};

using KeyValueStringInt = KeyValue<std::string, int>;
using KeyValueStringString = KeyValue<std::string, std::string>;

}  // namespace quimbrell
