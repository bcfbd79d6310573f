#pragma once

#include <memory>
#include <string>

namespace engine {

// The game's window, and the loop that runs in real time. F11 and Alt+Enter switch to full screen and back.
class Window {
 public:
  struct Options {
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
  };

  // Throws when there is no display. Screen::Size is right from here on.
  explicit Window(const Options& options);
  ~Window();

  // Runs frames until the window is closed or the application quits, then closes the application.
  void Run();

 private:
  class Native;
  std::unique_ptr<Native> native;
};

}  // namespace engine
