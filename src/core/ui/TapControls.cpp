/*
 * Registers the tap button and tap toggle as engine components.
 */
#include "core/ui/TapControls.h"

namespace quimbrell {

ENGINE_COMPONENT(TapButton);
ENGINE_COMPONENT(TapToggle);

}  // namespace quimbrell
