#pragma once

#include <functional>

#include "engine/signals/Event.h"

namespace engine {

// Where the engine's systems hook into a frame, in the order they run.
enum class Phase {
  Network,     // replies are delivered
  Input,       // then scene loads finish, and components start and update
  Tick,        // containers tick; then routines resume
  Tweens,      //
  Animation,   // then components get their late update
  Layout,      //
  Draw,        // then end-of-frame routines resume, and destruction takes effect
  EndOfFrame,  //
  Shutdown,    // not part of a frame: every scene is gone, and systems forget their state
};

// The frame loop. Whoever owns the window, or a test, calls Step.
class Loop {
 public:
  static void Step();

  // Usable during static initialisation. Subscriptions of Owner::Forever() outlive Shutdown.
  static Event<>& On(Phase phase);

  // On the stepped clock, where no time passes within a frame, a wait for another thread's work that a
  // routine takes in the next frame, and that a frame of the wall clock takes once it is done: it is waited
  // for once this frame has ended, so that the next holds what it would at the wall clock, without the wait,
  // and does not depend on the thread's speed. Elsewhere it is dropped.
  static void AwaitAfterFrame(std::function<void()> wait);

  // Disposes the containers, destroys every scene and leaves the engine as it was at the start.
  static void Shutdown();
};

}  // namespace engine
