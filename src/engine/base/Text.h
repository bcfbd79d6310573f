#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text helpers that never consult the locale. Case means ASCII case.
namespace engine {

inline constexpr std::string_view whitespace = " \t\r\n";

std::string_view Trim(std::string_view text);
// The trimmed pieces between any of the separators; empty pieces are left out.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators = whitespace);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// Of the ASCII letters only, whatever the locale.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// The whole text, but for surrounding white space, must be the number.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "true" or "false" in any case.
std::optional<bool> ParseBool(std::string_view text);

// The shortest digits that read back as the same number, never with an exponent: 0.1, 3, 0.00001.
std::string FormatNumber(float value);
std::string FormatNumber(double value);

}  // namespace engine
