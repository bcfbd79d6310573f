#pragma once

#include "engine/routines/Routine.h"

namespace engine {

// As Until, but also tested again once the routines after it have run in a frame, so that it goes on in the
// frame in which one of them makes it hold rather than in the next. For a wait on another's readiness, which
// the other often reaches later in the same frame.
Wait UntilWithinFrame(std::function<bool()> condition);

}  // namespace engine
