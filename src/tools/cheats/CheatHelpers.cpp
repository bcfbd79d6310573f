/*
 * Parses an int only when the entire text is one: "-7" gives -7, but "7 ", "+7" and "3000000000"
 * give nothing.
 */
#include "tools/cheats/CheatHelpers.h"

#include <charconv>

namespace quimbrell {

std::optional<int> ParseDecimal(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace quimbrell
