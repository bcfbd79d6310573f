/*
 * Registers ServiceProvider, which the header defines in full, as an engine component.
 */
#include "match3/model/level/ServiceProvider.h"

#include "engine/scene/Node.h"

namespace Match3 {

ENGINE_COMPONENT(ServiceProvider);

}  // namespace Match3
