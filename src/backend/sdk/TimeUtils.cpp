#include "backend/sdk/TimeUtils.h"

#include <fmt/format.h>

#include <ctime>

namespace NimbCore {

using engine::DateTime;

DateTime TimeUtils::SecondsToDateTime(std::int64_t seconds) {
  return EpochStart + std::chrono::seconds(seconds);
}

DateTime TimeUtils::SecondsToLocalDateTime(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm local{};
  localtime_r(&time, &local);
  return SecondsToDateTime(seconds + local.tm_gmtoff);
}

DateTime TimeUtils::MillisecondsToDateTime(std::int64_t milliseconds) {
  return EpochStart + std::chrono::milliseconds(milliseconds);
}

std::int64_t TimeUtils::DateTimeToSeconds(DateTime date) {
  return std::chrono::round<std::chrono::seconds>(date - EpochStart).count();
}

std::int64_t TimeUtils::DateTimeToMilliseconds(DateTime date) {
  return std::chrono::round<std::chrono::milliseconds>(date - EpochStart).count();
}

std::string TimeUtils::SecondsToString(std::int64_t seconds, std::string_view separator) {
  const std::int64_t minutes = seconds % 3600 / 60;
  if (seconds < 3600) return fmt::format("{}{}{:02}", minutes, separator, seconds % 60);
  return fmt::format("{1}{0}{2:02}{0}{3:02}", separator, seconds / 3600, minutes, seconds % 60);
}

}  // namespace NimbCore
