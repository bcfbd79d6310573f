/*
 * Turns a duration into text in the active language. FormatDuration walks the units from day to
 * second and takes each amount from what the larger ones left. FormatUnit lays out each shown unit
 * together with its separator, so a hidden unit leaves no separator behind, and the pieces are
 * then put into one common layout.
 */
#include "core/localization/time/TimeFormat.h"

#include "core/localization/LocalizationManager.h"

namespace quimbrell {
namespace {

using engine::TimeSpan;

// Indexed by the value of TimeFormat, so the rows must stay in the order of its enumerators.
constexpr TimeFormatProvider TimeProviders[] = {
    {"[[Separator]][[Amount]] [[Unit]]", " ", 1, true, "ui.time."},
    {"[[Separator]][[Amount]] [[Unit]]", " ", 1, true, "ui.time.short."},
    {"[[Separator]][[Amount]][[Unit]]", " ", 1, true, "ui.time.single."},
    {"[[Separator]][[Amount]]", ":", 2, false, ""},
};

struct Unit {
  TimeSpanKey key;
  const char* word;
  TimeSpan length;
};

// Largest first: the search for the largest unit and the splitting by remainders both rely on it.
constexpr std::array<Unit, 4> units = {{
    {TimeSpanKey::Day, "day", std::chrono::days(1)},
    {TimeSpanKey::Hour, "hour", std::chrono::hours(1)},
    {TimeSpanKey::Minute, "minute", std::chrono::minutes(1)},
    {TimeSpanKey::Second, "second", std::chrono::seconds(1)},
}};

// Exactly one day still counts in hours. It is never so small that fewer than `unitCount` units are left.
TimeSpanKey LargestUnit(TimeSpan duration, int unitCount) {
  const auto fitting = std::ranges::find_if(units, [=](const Unit& unit) { return duration > unit.length; });
  // The enumerators rise from None at 0 to Day at 4, so a count of 2 means at least Minute: 45 s
  // as Stopwatch gives 00:45.
  return std::max(fitting == units.end() ? TimeSpanKey::Second : fitting->key, TimeSpanKey(unitCount));
}

std::string FormatUnit(const LocalizationManager& localization, const TimeFormatProvider& format,
                       const Unit& unit, std::int64_t amount, bool isFirst) {
  const std::string unitKey =
      format.unitKeyPrefix.empty()
          ? ""
          : fmt::format("{}{}.{}", format.unitKeyPrefix, unit.word, amount >= 2 ? "plural" : "singular");
  return localization.GetLocalizedString(format.BaseFormat,
                                         {"Separator", isFirst ? "" : format.Separator,                   //
                                          "Amount", fmt::format("{:0{}}", amount, format.minimumDigits),  //
                                          "Unit", unitKey});
}

}  // namespace

const TimeFormatProvider& GetTimeFormatProvider(TimeFormat format) {
  if (!engine::IsDefined(format)) throw engine::Error("There is no time format {}", static_cast<int>(format));
  return TimeProviders[static_cast<int>(format)];
}

std::string FormatDuration(const LocalizationManager& localization, TimeSpan duration, TimeFormat format,
                           int unitCount) {
  const TimeFormatProvider& provider = GetTimeFormatProvider(format);
  const TimeSpanKey largest = LargestUnit(duration, unitCount);

  std::vector<std::string> pieces;
  int shown = 0;
  for (const Unit& unit : units) {
    // Every unit gets a name and a value, which stays empty if the unit is not shown, so that its
    // placeholder is filled with nothing.
    pieces.push_back(engine::EnumName(unit.key));
    std::string& piece = pieces.emplace_back();
    // A unit skipped here takes nothing from the duration, so exactly 24 h passes Day untouched
    // and gives 24 hours.
    if (unit.key > largest || shown >= unitCount) continue;

    const std::int64_t amount = duration / unit.length;
    duration %= unit.length;
    // Without this a zero duration would hide every unit; it shows 0 with the word for a second.
    const bool isLastChance = unit.key == TimeSpanKey::Second && shown == 0;
    // A hidden zero does not use up the count: 1 day, 0 hours and 5 minutes in two units show the
    // day and the minutes.
    if (amount == 0 && provider.HideZero && !isLastChance) continue;
    piece = FormatUnit(localization, provider, unit, amount, shown++ == 0);
  }
  return localization.GetLocalizedString(TimeFormatProvider::TimeOrderFormat, pieces);
}

}  // namespace quimbrell
