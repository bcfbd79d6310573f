#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Two to four whole numbers joined by dots. A part that is left out is -1, so 1.25 comes before 1.25.0.
struct Version {
  int major = 0;
  int minor = 0;
  int build = -1;
  int revision = -1;

  static std::optional<Version> TryParse(std::string_view text);
  static Version Parse(std::string_view text);  // throws std::invalid_argument

  std::string ToString() const;

  auto operator<=>(const Version&) const = default;
};

}  // namespace engine
