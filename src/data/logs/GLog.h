#pragma once

#include <string_view>

namespace quimbrell {

// Coloured console lines that name who wrote them.
struct GLog {
  static constexpr std::string_view COLOR_INFO = "gray";
  static constexpr std::string_view COLOR_YELLOW = "yellow";

  static void Info(std::string_view parent, std::string_view function, std::string_view log,
                   bool visible = true, std::string_view color = COLOR_INFO);
  static void Warning(std::string_view parent, std::string_view function, std::string_view log,
                      bool visible = true, std::string_view color = COLOR_YELLOW);
};

}  // namespace quimbrell
