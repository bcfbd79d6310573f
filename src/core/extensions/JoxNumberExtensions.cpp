/*
 * Formats integers for display and rounds floats up to a chosen number of decimal places.
 */
#include "core/extensions/JoxNumberExtensions.h"

namespace quimbrell {

std::string JoxIntExtensions::ToFormat(int value) {
  std::string text = std::to_string(value);
  const int firstDigit = value < 0 ? 1 : 0;
  // Working from the right keeps the remaining positions valid. "-123456" gets a comma at 4, and
  // the next position, 1, stops the loop before the sign.
  for (auto at = std::ssize(text) - 3; at > firstDigit; at -= 3) text.insert(at, 1, ',');
  return text;
}

std::string JoxIntExtensions::ToSignedString(int value) {
  return value == 0 ? "0" : fmt::format("{:+}", value);
}

float JoxFloatExtensions::RoundUp(float input, int places) {
  const float multiplier = std::pow(10.f, static_cast<float>(places));
  return std::ceil(input * multiplier) / multiplier;
}

}  // namespace quimbrell
