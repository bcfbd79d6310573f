#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Names one version of a bundle.
struct Hash128 {
  // From 32 hexadecimal digits. Any other text gives the zero hash, which is not valid.
  static Hash128 Parse(std::string_view text);

  bool IsValid() const { return high != 0 || low != 0; }
  std::string ToString() const;

  auto operator<=>(const Hash128&) const = default;

  std::uint64_t high = 0;
  std::uint64_t low = 0;
};

}  // namespace engine
