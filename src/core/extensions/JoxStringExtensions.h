#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Enum.h"

namespace quimbrell {

namespace detail {
std::optional<int> ParseDeclaredValue(std::string_view text, const engine::EnumTable& names);
}

// Reads a number, a name in any case, or names joined by commas, whose values are combined.
// Whatever does not come to a declared value gives the fallback.
template <engine::NamedEnum T>
T ToEnum(std::string_view text, T fallback) {
  const std::optional<int> value = detail::ParseDeclaredValue(text, DescribeEnum(fallback));
  return value ? static_cast<T>(*value) : fallback;
}

int ParseOrDefault(std::string_view text, int fallback);

// Decodes the five XML entities, and turns a backslash and an n into a line break.
std::string ConvertEncodedStringToNormal(std::string text);

}  // namespace quimbrell
