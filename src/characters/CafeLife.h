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

}  // namespace quimbrell
