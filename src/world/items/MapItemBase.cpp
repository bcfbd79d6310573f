/*
 * Links an item's root to its area above and its visual controller below, at template preparation,
 * and finds the area again on awake if the stored link is empty.
 */
#include "world/items/MapItemBase.h"

#include "world/areas/MapAreaComponent.h"
#include "world/items/MapItemVisualController.h"

namespace quimbrell {

ENGINE_COMPONENT(MapItemBase);

void MapItemBase::Fields(engine::Archive& a) {
  a("_visualController", _visualController);
  a("_area", _area);
}

// The area's root is not named in templates.
void MapItemBase::OnAwake() {
  if (!_area) _area = node->GetInParent<MapAreaComponent>();
}

void MapItemBase::PreProcess() {
  _area = node->GetInParent<MapAreaComponent>();
  _visualController = node->GetInChildren<MapItemVisualController>(true);
  // Without a controller there is nothing further to prepare; the area link found above is kept.
  if (!_visualController) {
    engine::Log::Error("Missing Visual Component -> " + node->Path());
    return;
  }
  _visualController->PreProcess(_area);
}

}  // namespace quimbrell
