/*
 * Loads the item catalogue and answers lookups from two maps, one by template key and one by id.
 * The maps point into the collection's own records, so _collection must stay alive and its list
 * unchanged while they are in use.
 */
#include "world/items/ItemDataManager.h"

#include "engine/base/Log.h"

namespace quimbrell {

ENGINE_COMPONENT(ItemDataManager);

const std::vector<ItemData>& ItemDataManager::GetAllItems() const {
  // Static, because the returned reference must outlive the call.
  static const std::vector<ItemData> none;
  return _collection ? _collection->itemList : none;
}

const ItemData& ItemDataManager::GetItemById(int id) const {
  const ItemData* item = FindItemById(id);
  if (!item) throw engine::Error("No item has the id {}", id);
  return *item;
}

const ItemData* ItemDataManager::FindItemById(int id) const {
  const auto found = _byId.find(id);
  return found == _byId.end() ? nullptr : found->second;
}

const ItemData& ItemDataManager::GetItemByTemplateName(std::string_view templateName, int areaNo) const {
  const auto found = _byTemplate.find(ItemData::MakeTemplateKey(templateName, areaNo));
  if (found == _byTemplate.end()) throw engine::Error("No item is named {} in area {}", templateName, areaNo);
  return *found->second;
}

engine::Routine ItemDataManager::PreloadAssets() {
  ReadCollection<ItemDataCollection>(CollectionName, [this](std::shared_ptr<ItemDataCollection> collection) {
    Index(std::move(collection));
  });
  co_await WaitForAssets();
}

void ItemDataManager::Index(std::shared_ptr<ItemDataCollection> collection) {
  _collection = std::move(collection);
  // Old entries must go first: emplace keeps what it finds, so a key found in both catalogues
  // would still lead to the old record.
  _byTemplate.clear();
  _byId.clear();
  if (!_collection) return;
  for (const ItemData& item : _collection->itemList) {
    // A record whose template key is taken is not indexed by its id either.
    const bool newKey = _byTemplate.emplace(item.TemplateKey(), &item).second;
    // The reverse case differs: a record with a new template key but a taken id stays in the
    // template index, while the id keeps leading to the earlier record. Both cases are logged.
    if (newKey && _byId.emplace(item.id, &item).second) continue;
    engine::Log::Info(fmt::format("ItemData name warning: {} areaNo:{}", item.templateName, item.areaNo));
  }
}

engine::Routine ItemDataManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
