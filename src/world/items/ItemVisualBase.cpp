/*
 * Stores a visual's prepared links with its template, and on awake hands itself to its locator
 * group, if it has one, so that the group can find its visual.
 */
#include "world/items/ItemVisualBase.h"

#include "engine/input/Collider.h"
#include "world/items/MapItemBase.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell {

void ItemVisualBase::Fields(engine::Archive& a) {
  a("_originalPosition", _originalPosition);
  a("_item", _item);
  a("_interactionSceneObject", _interactionSceneObject);
  a("_locatorGroup", _locatorGroup);
  a("_visualColliders", _visualColliders);
}

void ItemVisualBase::OnAwake() {
  if (_locatorGroup) _locatorGroup->ItemVisual = this;
}

void ItemVisualBase::PreProcess() { _item = node->GetInParent<MapItemBase>(); }

}  // namespace quimbrell
