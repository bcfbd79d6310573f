#pragma once

#include "engine/base/Ref.h"
#include "engine/routines/Routine.h"

namespace engine {
class Container;
}

namespace quimbrell {

// Brings the café to life once the main scene's areas are built: each unlocked story character's spawn idle,
// the customers, the start-up coins on the tables and the butterflies of the reached areas.
engine::Routine StartCafeLife(engine::Ref<engine::Container> container);

// Where frames are timed, has a loading thread read what the start builds of the packed files, once the
// characters' catalogue is ready: asked as the main scene starts, it is read by the time the areas are built,
// and the start, which waits for what is left of it, builds without reading the file in its frame.
engine::Routine ReadCafeLifeAhead(engine::Ref<engine::Container> container);

}  // namespace quimbrell
