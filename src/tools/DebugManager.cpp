#include "tools/DebugManager.h"

#include "engine/Engine.h"

namespace Match3 {

ENGINE_COMPONENT(DebugManager);

// TODO(tools): the debug panel, its board tools and its overlays.
void DebugManager::Fields(engine::Archive& a) { a("boardSets", boardSets); }

void DebugManager::ShowTestOverlay(const std::string& text) {}

}  // namespace Match3
