/*
 * Keeps the list of touchable visuals and finds the one that owns a collider.
 */
#include "world/interaction/InteractionItemRegister.h"

#include "engine/input/Collider.h"
#include "world/items/ItemVisualBase.h"

namespace quimbrell {

ENGINE_COMPONENT(InteractionItemRegister);

void InteractionItemRegister::AddItem(engine::Ref<ItemVisualBase> visual) {
  // Null and repeated visuals are ignored, so a single RemoveItem is enough however often one was
  // added.
  if (visual && std::ranges::find(itemList, visual) == itemList.end()) itemList.push_back(visual);
}

void InteractionItemRegister::AddItems(const std::vector<engine::Ref<ItemVisualBase>>& visuals) {
  for (const auto& visual : visuals) AddItem(visual);
}

void InteractionItemRegister::RemoveItem(engine::Ref<ItemVisualBase> visual) { std::erase(itemList, visual); }

void InteractionItemRegister::RemoveItems(const std::vector<engine::Ref<ItemVisualBase>>& visuals) {
  for (const auto& visual : visuals) RemoveItem(visual);
}

engine::Ref<ItemVisualBase> InteractionItemRegister::GetVisualColliders(
    engine::Ref<engine::Collider> collider) const {
  if (!collider || !collider->node->IsActive()) return nullptr;
  for (const auto& visual : itemList) {
    // Entries can become null while they are listed, so each is checked before use. If two visuals
    // share a collider, the one added earlier wins.
    if (visual && std::ranges::find(visual->VisualColliders(), collider) != visual->VisualColliders().end())
      return visual;
  }
  return nullptr;
}

}  // namespace quimbrell
