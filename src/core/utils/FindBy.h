#pragma once

#include <algorithm>
#include <functional>

namespace quimbrell {

// The first record that passes, or null. A list of pointers answers with one of them, and a list of records
// with a pointer into it.
template <class List, class Predicate>
auto FindFirst(List& list, Predicate passes) {
  const auto found = std::ranges::find_if(list, passes);
  if constexpr (requires { **found; }) {
    return found == list.end() ? nullptr : *found;
  } else {
    return found == list.end() ? nullptr : &*found;
  }
}

// The same, by a key: FindBy(packs, 3, &RewardPack::Id).
template <class List, class Key, class Projection>
auto FindBy(List& list, const Key& key, Projection projection) {
  return FindFirst(list, [&](const auto& item) { return std::invoke(projection, item) == key; });
}

}  // namespace quimbrell
