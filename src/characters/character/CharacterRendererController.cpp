/*
 * Indexes the props below the node by id and switches their nodes on and off; Validate must run
 * before ShowItem can find one.
 */
#include "characters/character/CharacterRendererController.h"

#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(CharacterRendererController);
ENGINE_COMPONENT(PropItem);

void CharacterRendererController::Fields(engine::Archive& a) {}

void CharacterRendererController::Validate() {
  ItemMeshs.clear();
  // With two props of the same id the later one wins, and HideAll no longer reaches the earlier.
  for (const auto& prop : node->GetAllInChildren<PropItem>(true)) ItemMeshs[prop->id] = prop->node;
  HideAll();
}

void CharacterRendererController::HideAll() {
  for (const auto& [id, mesh] : ItemMeshs) {
    if (mesh) mesh->SetActive(false);
  }
}

void CharacterRendererController::ShowItem(int id) {
  const auto found = ItemMeshs.find(id);
  if (found == ItemMeshs.end() || !found->second) {
    engine::Log::Warning(node->name + " doesn't have item index: " + std::to_string(id));
    return;
  }
  // Props already shown stay on; call HideAll first to swap them.
  found->second->SetActive(true);
}

}  // namespace quimbrell
