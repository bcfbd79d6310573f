/*
 * Exposes a shared look as a field, reached through a static instance.
 */
#include "core/ui/MaterialReferences.h"

namespace quimbrell {

ENGINE_COMPONENT(MaterialReferences);

void MaterialReferences::Fields(engine::Archive& a) { a("UIBlackWhiteMaterial", UIBlackWhiteMaterial); }

}  // namespace quimbrell
