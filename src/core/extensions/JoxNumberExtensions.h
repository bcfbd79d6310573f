#pragma once

#include <cstdint>
#include <string>

namespace quimbrell {

// The forms in which amounts are displayed.
namespace JoxIntExtensions {
std::string ToFormat(int value);        // 1,234,567
std::string ToSignedString(int value);  // +5, -5, 0
}  // namespace JoxIntExtensions

namespace JoxFloatExtensions {
// Towards positive infinity. Negative places round to tens, hundreds and so on.
float RoundUp(float input, int places);
}  // namespace JoxFloatExtensions

namespace JoxEnumExtensions {
template <class Enum>
constexpr bool HasFlag(Enum value, Enum flag) {
  return (static_cast<std::int64_t>(flag) & ~static_cast<std::int64_t>(value)) == 0;
}
}  // namespace JoxEnumExtensions

using JoxEnumExtensions::HasFlag;
using JoxFloatExtensions::RoundUp;
using JoxIntExtensions::ToFormat;
using JoxIntExtensions::ToSignedString;

}  // namespace quimbrell
