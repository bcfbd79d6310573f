#pragma once

#include "engine/routines/Routine.h"

namespace engine {

// As Until, tested at once and then once a frame, but after the frame's routines rather than in its turn
// among them, so that it goes on in the frame in which one that comes after it makes it hold rather than in
// the next. For a wait on another's readiness, which the other often reaches later in the same frame.
Wait UntilWithinFrame(std::function<bool()> condition);

}  // namespace engine
