#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Time.h"

namespace NimbCore {

// Conversions between dates and Unix time.
class TimeUtils {
 public:
  static constexpr engine::DateTime EpochStart{};

  static engine::DateTime SecondsToDateTime(std::int64_t seconds);
  // What a clock in the device's time zone reads at that moment.
  static engine::DateTime SecondsToLocalDateTime(std::int64_t seconds);
  static engine::DateTime MillisecondsToDateTime(std::int64_t milliseconds);

  // To the nearest unit; a half goes to the even one.
  static std::int64_t DateTimeToSeconds(engine::DateTime date);
  static std::int64_t DateTimeToMilliseconds(engine::DateTime date);

  // "2:05", or "1:02:05" from an hour on.
  static std::string SecondsToString(std::int64_t seconds, std::string_view separator);
};

}  // namespace NimbCore
