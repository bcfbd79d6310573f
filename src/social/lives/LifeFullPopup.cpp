/*
 * Applies the component macro to the popup, whose click handler stands in its header.
 */
#include "social/lives/LifeFullPopup.h"

#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(LifeFullPopup);

}  // namespace quimbrell
