#pragma once

#include <fmt/format.h>

#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

template <class... Args>
class Event;

// What the engine throws: throw Error("no square at {}, {}", x, y).
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

enum class LogType { Info, Warning, Error, Exception };

struct LogMessage {
  LogType type;
  std::string text;
  std::string where;  // for an exception: the callback or routine that it ended
};

// The console log. Main thread only.
class Log {
 public:
  static void Info(std::string text) { Write({LogType::Info, std::move(text)}); }
  static void Warning(std::string text) { Write({LogType::Warning, std::move(text)}); }
  static void Error(std::string text) { Write({LogType::Error, std::move(text)}); }
  static void Exception(const std::exception_ptr& error, std::string where);
  static void Write(const LogMessage& message);

  // Every message, but for those logged by a subscriber while it handles one.
  static Event<const LogMessage&>& Received();

  // Messages below this are not printed to standard error. Subscribers still get them.
  static inline LogType printLevel = LogType::Warning;
};

std::string Describe(const std::exception_ptr& error);
std::string Describe(const std::source_location& place);

// Runs a callback so that its failure is logged and goes no further. Returns whether it completed.
template <class F>
bool Protect(F&& callback, std::source_location place = std::source_location::current()) {
  try {
    callback();
    return true;
  } catch (...) {
    Log::Exception(std::current_exception(), Describe(place));
    return false;
  }
}

}  // namespace engine
