/*
 * Tile adds copies of a template below this node, and DeleteAll clears the locators there. Tile
 * keeps what is already present.
 */
#include "tools/world/LocatorTiler.h"

#include "engine/content/Template.h"
#include "world/locators/MapLocator.h"

namespace quimbrell {

ENGINE_COMPONENT(LocatorTiler);

void LocatorTiler::Fields(engine::Archive& a) {
  a("CountX", CountX);
  a("CountZ", CountZ);
  a("OffsetX", OffsetX);
  a("OffsetZ", OffsetZ);
  a("Template", Template);
  a("NamePrefix", NamePrefix);
}

void LocatorTiler::Tile() {
  // CountZ needs no test, as the inner loop does not run below 1.
  if (CountX < 1 || !Template) return;
  for (int i = 0; i < CountX; ++i) {
    for (int j = 0; j < CountZ; ++j) {
      const engine::Ref<engine::Node> copy = engine::Instantiate(Template, node);
      copy->SetPosition(copy->Position() + engine::Vec3(OffsetX * float(i), 0, OffsetZ * float(j)));
      // With CountZ at 3, i = 0 gives numbers 1 to 3 and i = 1 starts at 4.
      copy->name = NamePrefix + std::to_string(i * CountZ + j + 1);
    }
  }
}

void LocatorTiler::DeleteAll() {
  // Collected first, so that destroying does not disturb the search.
  std::vector<engine::Ref<engine::Node>> doomed;
  for (const auto& locator : node->GetAllInChildren<MapLocator>(true))
    if (locator->node != node) doomed.push_back(locator->node);
  // A locator below another goes with it.
  for (const auto& each : doomed)
    if (each) each->DestroyNow();
}

}  // namespace quimbrell
