/*
 * Requests the area catalogue and the area templates, then waits for both answers; without a
 * catalogue, lookups give null or an empty list.
 */
#include "world/areas/AreaDataManager.h"

#include "data/logs/LogManager.h"
#include "engine/content/Template.h"

namespace quimbrell {

ENGINE_COMPONENT(AreaDataManager);

AreaData* AreaDataManager::GetAreaByNo(int areaNo) const {
  return _collection ? _collection->GetAreaByNo(areaNo) : nullptr;
}

std::vector<AreaData>& AreaDataManager::GetAreaList() const {
  // Shared by every call without a catalogue, as the returned reference must outlive the call;
  // whatever a caller adds stays in it.
  static std::vector<AreaData> none;
  return _collection ? _collection->areaList : none;
}

engine::Routine AreaDataManager::PreloadAssets() {
  ReadCollection(CollectionName, _collection);
  LoadAllAssets<engine::Template>(TemplateBundle, [this](std::vector<std::shared_ptr<engine::Template>> all) {
    // An empty answer is logged and leaves the list as it was.
    if (all.empty()) {
      LogManager::sendLogErrorEvent("Cannot load map area prefabs!", LogPriority::HIGH, "AreaDataManager",
                                    "PreloadAssets");
      return;
    }
    _areaTemplates = std::move(all);
  });
  co_await WaitForAssets();
}

engine::Routine AreaDataManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
