#pragma once

#include <memory>
#include <string>
#include <thread>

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

  // Loads the system's OpenGL driver on a thread of its own, which otherwise takes a good part of the
  // window's opening, so that the window finds it loaded. The thread ends on its own; the result joins it.
  static std::jthread LoadDriverAhead();
  // Has the software renderer make its code for each kind of draw that a window of these options draws, on
  // a window that nobody sees, and keep it on the disk, where the windows of the processes after read it in a
  // millisecond where making it takes tens: as the set-up does once it has built the game, so that the first
  // start on a machine opens as quickly as the starts after. Throws when there is no display.
  static void MakeDrawingCodeAhead(const Options& options);

  // Throws when there is no display. Screen::Size is right from here on.
  explicit Window(const Options& options);
  ~Window();

  // Runs frames until the window is closed or the application quits, then closes the application.
  void Run();
  // For one who runs the frames itself: waits, as Run does after each frame, for the time of the next one.
  void WaitForNextFrame();

 private:
  class Native;
  std::unique_ptr<Native> native;
};

}  // namespace engine
