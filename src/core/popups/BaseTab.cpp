/*
 * Binds the tab's toggle to its name in the archive.
 */
#include "core/popups/BaseTab.h"

#include "engine/ui/Toggle.h"

namespace quimbrell {

void BaseTab::Fields(engine::Archive& a) { a("Toggle", Toggle); }

}  // namespace quimbrell
