#pragma once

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

  // Disposes the containers, destroys every scene and leaves the engine as it was at the start.
  static void Shutdown();
};

}  // namespace engine
