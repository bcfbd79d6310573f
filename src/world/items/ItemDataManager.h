#pragma once

#include <map>
#include <memory>

#include "core/managers/BaseManager.h"
#include "world/items/ItemData.h"

namespace quimbrell {

// The catalogue "Items", looked up by item id (story commands, skin screens) and by template name and
// area (the area loader, which binds each item object it builds to its record).
class ItemDataManager : public BaseManager {
 public:
  static constexpr char CollectionName[] = "Items";

  // The catalogue's own list, in content order; empty until preloaded.
  const std::vector<ItemData>& GetAllItems() const;
  // Both throw engine::Error when the index lacks the key.
  const ItemData& GetItemById(int id) const;
  const ItemData& GetItemByTemplateName(std::string_view templateName, int areaNo) const;
  // The same, but null for an unknown key.
  const ItemData* FindItemById(int id) const;
  // Builds both indexes from a catalogue; the preload does it with "Items". The first record of a key wins.
  void Index(std::shared_ptr<ItemDataCollection> collection);

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  std::shared_ptr<ItemDataCollection> _collection;
  std::map<std::string, const ItemData*, std::less<>> _byTemplate;
  std::map<int, const ItemData*> _byId;
};

}  // namespace quimbrell
