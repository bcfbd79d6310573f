#include "data/logs/GLog.h"

#include "engine/base/Log.h"

namespace quimbrell {
namespace {

constexpr std::string_view lineFormat = "<color={}>[{}]({}): {}</color>";

}  // namespace

void GLog::Info(std::string_view parent, std::string_view function, std::string_view log, bool visible,
                std::string_view color) {
  if (visible) engine::Log::Info(fmt::format(lineFormat, color, parent, function, log));
}

void GLog::Warning(std::string_view parent, std::string_view function, std::string_view log, bool visible,
                   std::string_view color) {
  if (visible) engine::Log::Warning(fmt::format(lineFormat, color, parent, function, log));
}

}  // namespace quimbrell
