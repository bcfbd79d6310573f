#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace quimbrell {

// Grants and changes made from the developer menu carry this reason.
inline constexpr int CheatReason = 200004;

// An empty value fails the command, which the menu shows.
template <class T>
T Required(const std::optional<T>& value, std::string_view label) {
  if (!value) throw engine::Error("{} has no value", label);
  return *value;
}

// strftime on a UTC time.
inline std::string FormatUtc(std::time_t seconds, const char* format) {
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::strftime(text, sizeof text, format, &utc);
  return text;
}

// As "15.01.2027 08:00:00 UTC".
inline std::string CheatDate(std::time_t seconds) { return FormatUtc(seconds, "%d.%m.%Y %H:%M:%S UTC"); }

// A whole decimal number, or nothing.
std::optional<int> ParseDecimal(std::string_view text);

}  // namespace quimbrell
