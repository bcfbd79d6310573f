#pragma once

#include <string>
#include <string_view>

#include "engine/base/Enum.h"
#include "engine/base/Time.h"

namespace quimbrell {

class LocalizationManager;

// "2 hours 5 minutes", "2 hr 5 min", "2h 5m" and "02:05".
ENGINE_ENUM(TimeFormat, Default, Short, SingleChar, Stopwatch);
ENGINE_ENUM(TimeSpanKey, None, Second, Minute, Hour, Day);

// How one format lays a duration out. Its layouts are looked up as keys, so a language may have its own.
struct TimeFormatProvider {
  static constexpr char TimeOrderFormat[] = "[[Day]][[Hour]][[Minute]][[Second]]";

  const char* BaseFormat;  // of one unit
  const char* Separator;   // before every unit but the first
  int minimumDigits;
  bool HideZero;
  std::string_view unitKeyPrefix;  // empty when the units are not named
};

const TimeFormatProvider& GetTimeFormatProvider(TimeFormat format);

// The duration in the active language, in at most `unitCount` units.
std::string FormatDuration(const LocalizationManager& localization, engine::TimeSpan duration,
                           TimeFormat format, int unitCount);

}  // namespace quimbrell
