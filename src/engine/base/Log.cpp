/*
 * Sends each message to standard error, if its type reaches printLevel, and then to the
 * subscribers of Received. Exceptions are turned into text first and take the same path.
 */
#include "engine/base/Log.h"

#include "engine/signals/Event.h"

namespace engine {

void Log::Exception(const std::exception_ptr& error, std::string where) {
  Write({LogType::Exception, Describe(error), std::move(where)});
}

void Log::Write(const LogMessage& message) {
  // Indexed by LogType, so the order must be that of the enum.
  static constexpr const char* labels[] = {"info", "warning", "error", "exception"};
  if (message.type >= printLevel) {
    const std::string line =
        fmt::format("[{}] {}{}{}\n", labels[static_cast<int>(message.type)], message.text,
                    message.where.empty() ? "" : "\n    in ", message.where);
    std::fputs(line.c_str(), stderr);
  }

  // True while subscribers run. A message that one of them logs is printed above but goes no
  // further than here, so logging from a subscriber cannot recurse without end.
  static bool isDelivering = false;
  if (std::exchange(isDelivering, true)) return;
  Received().FireProtected(message);
  isDelivering = false;
}

Event<const LogMessage&>& Log::Received() {
  static Event<const LogMessage&> event;
  return event;
}

std::string Describe(const std::exception_ptr& error) {
  // What an exception_ptr holds is reached by throwing it again, so the pointer must not be null.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "Unknown error";
  }
}

std::string Describe(const std::source_location& place) {
  return fmt::format("{} ({}:{})", place.function_name(),
                     std::filesystem::path(place.file_name()).filename().string(), place.line());
}

}  // namespace engine
