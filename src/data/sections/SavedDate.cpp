/*
 * Converts times to text and back through one shared pattern, so both directions must change
 * together.
 */
#include "data/sections/SavedDate.h"

#include <date/date.h>

#include <sstream>

namespace quimbrell {
namespace {

constexpr const char* pattern = "%m/%d/%Y %H:%M:%S";

}  // namespace

std::string FormatSavedDate(engine::DateTime date) {
  // Without the floor, %S would print a finer time's decimals as well.
  return date::format(std::locale::classic(), pattern, std::chrono::floor<std::chrono::seconds>(date));
}

std::optional<engine::DateTime> ParseSavedDate(std::string_view text) {
  std::istringstream stream{std::string(text)};
  date::sys_seconds parsed;
  if (!date::from_stream(stream, pattern, parsed)) return std::nullopt;
  return parsed;
}

}  // namespace quimbrell
