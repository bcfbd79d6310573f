/*
 * Registers the component, whose selection handler fires an event.
 */
#include "core/ui/OnSelectDetector.h"

#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(OnSelectDetector);

}  // namespace quimbrell
