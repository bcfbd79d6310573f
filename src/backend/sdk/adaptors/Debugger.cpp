#include "backend/sdk/adaptors/Debugger.h"

#include "engine/base/Log.h"

namespace NimbCore::Adaptors {
namespace {

using engine::Log;

std::string Line(std::string_view colour, std::string_view name, std::string_view text) {
  return fmt::format("<color={}>{}</color>: {}", colour, name, text);
}

}  // namespace

void Debugger::error(std::string_view name, std::string_view text) { Log::Error(Line("red", name, text)); }

void Debugger::warn(std::string_view name, std::string_view text) {
  Log::Warning(Line("yellow", name, text));
}

void Debugger::info(std::string_view name, std::string_view text) { Log::Info(Line("blue", name, text)); }

void Debugger::debug(std::string_view name, std::string_view text) { Log::Info(Line("white", name, text)); }

void Debugger::success(std::string_view name, std::string_view text) { Log::Info(Line("green", name, text)); }

void Debugger::debug(std::string text) { Log::Info(std::move(text)); }

}  // namespace NimbCore::Adaptors
