#pragma once

#include "engine/routines/Routine.h"

namespace engine {

// As Until, tested at once and then once a frame, but after the frame's routines rather than in its turn
// among them, and again while other such waits go on, so that it goes on in the frame in which another makes
// it hold rather than in the next. For a wait on another's readiness, which the other often reaches later in
// the same frame, at the end of a chain of such waits.
Wait UntilWithinFrame(std::function<bool()> condition);

}  // namespace engine
