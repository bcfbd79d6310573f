/*
 * Checks, repairs, counts and converts UTF-8 with utf8cpp. Both counts go through Decode, so they
 * throw on broken text as Validate does.
 */
#include "engine/crypto/Utf8.h"

#include <utf8cpp/utf8.h>

namespace engine {

bool Utf8::IsValid(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

void Utf8::Validate(std::string_view text) {
  const auto broken = utf8::find_invalid(text.begin(), text.end());
  if (broken != text.end())
    throw std::invalid_argument(fmt::format("Bad UTF-8 at byte {}", broken - text.begin()));
}

std::string Utf8::Repair(std::string_view text) {
  std::string repaired;
  // Broken sequences become U+FFFD.
  utf8::unchecked::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
  return repaired;
}

std::size_t Utf8::Length(std::string_view text) { return Decode(text).size(); }

std::size_t Utf8::Utf16Length(std::string_view text) {
  std::size_t units = 0;
  // Code points above U+FFFF take a surrogate pair: "a" and U+1F600 make 3 units, though Length
  // gives 2.
  for (const char32_t c : Decode(text)) units += c > 0xFFFF ? 2 : 1;
  return units;
}

std::u32string Utf8::Decode(std::string_view text) {
  // The unchecked conversion below must not be given broken text.
  Validate(text);
  std::u32string codePoints;
  utf8::unchecked::utf8to32(text.begin(), text.end(), std::back_inserter(codePoints));
  return codePoints;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
  std::string text;
  // The checked form throws on a surrogate or a value above 0x10FFFF.
  utf8::utf32to8(codePoints.begin(), codePoints.end(), std::back_inserter(text));
  return text;
}

}  // namespace engine
