#pragma once

#include <chrono>
#include <optional>

namespace engine {

// Holds the frames of a window to the application's target frame rate, which is the only pacer: the display's
// refresh is not waited for. A frame that ends late is followed at once by the next, which then keeps the
// rate's full interval: no frames hurry to make up for it. A new rate counts from the frame in which it was
// asked for.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Time::TargetFrameRate, or 60 where it is not set.
  static int Rate();

  // When the next frame is to begin, now that the last one has ended. A rate of 0 or less stands for 60.
  Clock::time_point Next(Clock::time_point now, int framesPerSecond);
  // Sleeps until then, at Rate.
  void Wait();

 private:
  std::optional<Clock::time_point> next;
};

}  // namespace engine
