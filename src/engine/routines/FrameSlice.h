#pragma once

#include <algorithm>

#include "engine/Application.h"
#include "engine/base/Time.h"

namespace engine {

// Work that can wait for a later frame, done in pieces, each whole, so that it holds no frame far past its
// sixtieth of a second. All such work shares one account of the frame, its wall time counted from the
// frame's start, so that two kinds of it do not each take a frame's spare time as if it were theirs alone: a
// piece goes on while the frame so far, with one more piece as long as the longest of its kind yet, stays
// within the share of the frame that its kind may reach, and within the least share of those that ran in the
// frame before it; the rest waits for the next frame. The first piece of all in a frame never waits, so that
// the work goes on however busy the frames are. While the background loading priority is High, with nothing
// on screen that the player plays, each kind may reach further, to highReach, so that loading ends in fewer
// frames; the frame's drawing, which comes after, still fits within its sixtieth.
//
//   FrameSlice slice(0.008);
//   for (const auto& piece : pieces) {
//     if (slice.IsSpent()) co_await NextFrame();
//     slice.Run([&] { Build(piece); });
//   }
class FrameSlice {
 public:
  // With it a first start showed Play a frame or two sooner, in frame 37 or 38 where it was 38 to 40, on two
  // busy cores; a switch's pieces then took 7 ms of a curtain's frame.
  static constexpr double highReach = 0.008;

  // The share of the frame, from its start, that this work may reach at priorities below High.
  explicit FrameSlice(double seconds) : seconds(seconds) {}

  // Whether the next piece, as long as the longest yet, waits for the next frame.
  bool IsSpent() const { return !Fits(longest); }
  // Whether a piece that long, as a guess from what it holds, goes on in this frame.
  bool Fits(double pieceSeconds) const {
    return !IsFrameTaken() || SecondsOfFrame() + pieceSeconds <= AtPriority(std::min(seconds, reach));
  }

  double Share() const { return AtPriority(seconds); }

  template <class F>
  void Run(F&& piece) {
    const double begun = Time::Realtime();
    Take(seconds);
    piece();
    longest = std::max(longest, Time::Realtime() - begun);
  }

  // The wall time since the frame began; none on the stepped clock, unless frames are timed.
  static double SecondsOfFrame() { return Time::Realtime() - Time::Unscaled(); }
  // Whether a piece of work that can wait has run in this frame.
  static bool IsFrameTaken() { return takenFrame == Time::FrameCount(); }
  // Counts a piece of work whose share of the frame is that, run in this frame otherwise than by Run.
  static void Take(double share) {
    reach = IsFrameTaken() ? std::min(reach, share) : share;
    takenFrame = Time::FrameCount();
  }
  // As the clock starts again from its first frame, no frame of it is taken yet.
  static void Forget() { takenFrame = -1; }
  // How far work of that share may reach at the background loading priority now.
  static double AtPriority(double share) {
    return Application::BackgroundLoadingPriority() == ThreadPriority::High ? std::max(share, highReach)
                                                                            : share;
  }

 private:
  double seconds;
  double longest = 0;  // of the pieces so far
  static inline int takenFrame = -1;
  static inline double reach = 0;  // the least share of the pieces run in that frame
};

}  // namespace engine
