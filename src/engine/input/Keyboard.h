#pragma once

#include "engine/base/Math.h"

namespace engine {

// The system's text services. Without a window the clipboard is the process's own.
class Keyboard {
 public:
  // Turns on the input method, whose candidates appear beside that part of the screen.
  static void StartTyping(const Rect& screenRect);
  static void StopTyping();
  // True while an input field has the keys, when shortcuts should stay quiet.
  static bool IsTyping();

  static std::string Clipboard();
  static void SetClipboard(const std::string& text);
};

}  // namespace engine
