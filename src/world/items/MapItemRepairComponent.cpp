/*
 * Shows or hides the visuals of one repair step or skin, and switches the look's own node around
 * that change. Both paths activate the node and its visuals before they start, collect one promise
 * per visual, and set the node's final state only after all have resolved.
 */
#include "world/items/MapItemRepairComponent.h"

#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemSkinComponent.h"

namespace quimbrell {

ENGINE_COMPONENT(MapItemRepairComponent);
ENGINE_COMPONENT(MapItemSkinComponent);

namespace {

// A visual that disappeared deactivated its own node; showing the look brings it back.
void ActivateVisuals(const std::vector<engine::Ref<ItemVisualBase>>& visuals) {
  for (const auto& visual : visuals) {
    if (visual) visual->node->SetActive(true);
  }
}

}  // namespace

void MapItemLookComponent::Fields(engine::Archive& a) { a("_visualList", _visualList); }

engine::Promise MapItemLookComponent::SetVisualState(bool visible, bool instant) {
  if (visible) node->SetActive(true);
  if (visible) ActivateVisuals(_visualList);
  std::vector<engine::Promise> fades;
  for (const auto& visual : _visualList) {
    if (visual) fades.push_back(visual->SetVisualState(visible, instant));
  }
  // Waits for every fade, since deactivating the parent node earlier would take visuals off the
  // screen in the middle of their change.
  return engine::Promise::All(fades).Then(this, [this, visible] { node->SetActive(visible); });
}

void MapItemLookComponent::PreProcess() { _visualList = node->GetAllInChildren<ItemVisualBase>(true); }

engine::Promise MapItemSkinComponent::AppearDisappear(bool appear) {
  if (appear) node->SetActive(true);
  if (appear) ActivateVisuals(_visualList);
  std::vector<engine::Promise> animations;
  for (size_t i = 0; i < _visualList.size(); ++i) {
    if (!_visualList[i]) continue;
    // The index is the place in the list, and a null entry still uses up its number: in a list of
    // three with the second one null, the others get 0 and 2.
    const float index = static_cast<float>(i);
    animations.push_back(appear ? _visualList[i]->Appear(index) : _visualList[i]->Disappear(index));
  }
  return engine::Promise::All(animations).Then(this, [this, appear] { node->SetActive(appear); });
}

}  // namespace quimbrell
