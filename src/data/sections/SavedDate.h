#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Time.h"

// Dates that are saved as text read "MM/dd/yyyy HH:mm:ss", in UTC, whatever the device's region.
namespace quimbrell {

std::string FormatSavedDate(engine::DateTime date);
std::optional<engine::DateTime> ParseSavedDate(std::string_view text);

}  // namespace quimbrell
