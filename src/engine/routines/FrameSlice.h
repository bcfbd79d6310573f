#pragma once

#include <algorithm>
#include <utility>

#include "engine/base/Time.h"

namespace engine {

// Work that a routine does in pieces, each whole, so that it holds no frame far past its sixtieth of a
// second: pieces go on within a frame until one as long as the longest yet would overrun the frame's slice,
// and the rest waits for the next frame. The slice of a frame is counted from its first piece, which never
// waits.
//
//   FrameSlice slice(0.008);
//   for (const auto& piece : pieces) {
//     if (slice.IsSpent()) co_await NextFrame();
//     slice.Run([&] { Build(piece); });
//   }
class FrameSlice {
 public:
  explicit FrameSlice(double seconds) : seconds(seconds) {}

  bool IsSpent() const { return frame == Time::FrameCount() && Time::Realtime() - mark + longest > seconds; }

  template <class F>
  void Run(F&& piece) {
    const double begun = Time::Realtime();
    if (std::exchange(frame, Time::FrameCount()) != frame) mark = begun;
    piece();
    longest = std::max(longest, Time::Realtime() - begun);
  }

 private:
  double seconds;
  double mark = 0;     // when this frame's first piece began
  double longest = 0;  // of the pieces so far
  int frame = -1;
};

}  // namespace engine
