#pragma once

#include <string>
#include <string_view>

namespace NimbCore::Adaptors {

// The SDK's console log. Each line begins with its source's name, in the colour of its kind.
class Debugger {
 public:
  static void error(std::string_view name, std::string_view text);
  static void warn(std::string_view name, std::string_view text);
  static void info(std::string_view name, std::string_view text);
  static void debug(std::string_view name, std::string_view text);
  static void success(std::string_view name, std::string_view text);

  static void debug(std::string text);
};

}  // namespace NimbCore::Adaptors
