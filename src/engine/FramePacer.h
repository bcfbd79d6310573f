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

  // Of frames that the game asks for back to back, which come faster than a display shows them: whether the
  // one that began then, drawing now, is better left undrawn, as the next, as long as this one so far, would
  // still begin to draw within a sixtieth of the last shown's. The first is shown.
  bool IsShownTooSoon(Clock::time_point began, Clock::time_point now) const;
  // As a frame begins to draw.
  void NoteShown(Clock::time_point now) { lastShown = now; }
  // When such a frame, left undrawn, may end at the soonest: a quarter of a sixtieth after it began, so that
  // the waits counted in frames, as a build's for its parse on another thread, keep the most of their time.
  static Clock::time_point SoonestEndUndrawn(Clock::time_point began);

 private:
  std::optional<Clock::time_point> next;
  std::optional<Clock::time_point> lastShown;
};

}  // namespace engine
