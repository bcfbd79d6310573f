/*
 * Converts a hash to its 32 digits and back, high half first, padded with zeros so that Parse
 * takes it again.
 */
#include "engine/content/Hash128.h"

namespace engine {

Hash128 Hash128::Parse(std::string_view text) {
  if (text.size() != 32 || text.find_first_not_of("0123456789abcdefABCDEF") != text.npos) return {};
  Hash128 hash;
  std::from_chars(text.data(), text.data() + 16, hash.high, 16);
  std::from_chars(text.data() + 16, text.data() + 32, hash.low, 16);
  return hash;
}

std::string Hash128::ToString() const { return fmt::format("{:016x}{:016x}", high, low); }

}  // namespace engine
