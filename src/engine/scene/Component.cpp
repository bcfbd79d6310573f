/*
 * Hands changes of a component's state to Lifecycle and ties its routines to its node's activity.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  // Set first, since Refresh reads it to choose between OnEnable and OnDisable.
  isEnabled = enabled;
  Lifecycle::Refresh(*this);
}

void Component::DestroyComponent() { Lifecycle::DestroyLater(*this); }

RoutineHandle Component::Run(Routine routine) {
  if (node->IsActive()) return engine::Run(routines, std::move(routine));
  Log::Warning(
      fmt::format("{} cannot run a routine while \"{}\" is inactive", componentType->name, node->Path()));
  return {};
}

}  // namespace engine
