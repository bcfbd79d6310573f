#pragma once

#include "engine/base/Enum.h"

namespace quimbrell {

// The group kinds of an area's locator set. A set names each group's node as its kind.
ENGINE_ENUM(LocatorGroupTypes, None = -1, AIRezWalkLocators = 0, AIVovorWalkLocators = 1,
            AISpawnLocators = 2);

}  // namespace quimbrell
