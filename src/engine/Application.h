#pragma once

#include <string_view>

#include "engine/signals/Event.h"

namespace engine {

// The process as the operating system sees it. The window, or a test, reports what happens to it.
class Application {
 public:
  static std::string_view Version();

  // Components hear of these through their callbacks, and then the events below fire.
  // Only changes are passed on, so pause and resume come in pairs.
  static void SetPaused(bool paused);
  static void SetFocused(bool focused);
  static void ReportLowMemory();
  static bool IsPaused();

  // Asks whoever runs the loop to Close after this frame.
  static void Quit();
  static bool IsQuitting();
  // What closing the window does: pause, the quit callbacks, then Loop::Shutdown.
  static void Close();

  static Event<bool>& PauseChanged();
  static Event<>& LowMemory();
};

}  // namespace engine
