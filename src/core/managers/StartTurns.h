#pragma once

#include <deque>
#include <memory>

#include "engine/routines/Routine.h"

namespace quimbrell {

// The managers' preloads, which build their catalogues on the main thread, take turns in the order in which
// they ask for them: a later start began some twenty of them in one frame, 15 to 20 ms of its main thread.
// Where frames are timed, a preload goes on while the frame so far, from its start, with one more as long as
// the one before it in the frame, stays within the share; the first of a frame always goes, so that the start
// moves on however busy the frames are. Where they are not (the stepped clock alone) all go at once, in the
// order asked, as they would without turns.
class StartTurns {
 public:
  // The wall time from the frame's start that the preloads begun in a frame may reach. The frame's drawing
  // comes after: with it, a later start's frames held 6 to 10 ms of the main thread.
  static constexpr double share = 0.005;

  // Goes on once this caller's turn has come. A routine that ends while it waits gives up its turn.
  static engine::Wait Take();

 private:
  static bool IsDue(const std::shared_ptr<int>& ticket);

  static inline std::deque<std::weak_ptr<int>> waiting;  // the tickets, in the order taken
  static inline int frameOfLast = -1;                    // in which the last preload began
  static inline double lastBegun = 0;
  static inline double last = 0;  // how long the last preload held its frame, as the next one's guess
};

}  // namespace quimbrell
