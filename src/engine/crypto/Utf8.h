#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static bool IsValid(std::string_view text);
  static void Validate(std::string_view text);  // throws std::invalid_argument, naming the byte

  // The text with U+FFFD in place of every broken sequence.
  static std::string Repair(std::string_view text);

  // These throw on text that is not valid.
  static std::size_t Length(std::string_view text);       // in code points
  static std::size_t Utf16Length(std::string_view text);  // in UTF-16 units
  static std::u32string Decode(std::string_view text);
  static std::string Encode(std::u32string_view codePoints);
};

}  // namespace engine
