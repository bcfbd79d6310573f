/*
 * Ties the item records to their stored field names and finds a record by a linear search of the
 * catalogue.
 */
#include "world/items/ItemData.h"

#include <fmt/format.h>

namespace quimbrell {

ENGINE_ASSET(ItemDataCollection);

void ItemData::Fields(engine::Archive& a) {
  a("id", id);
  a("areaNo", areaNo);
  a("price", price);
  a("name", name);
  a("templateName", templateName);
  a("skinnable", skinnable);
  a("animatable", animatable);
  a("referenceItemId", referenceItemId);
}

// For example, "lamp" in area 3 gives "lamp 3", so the same template name can occur once in each
// area.
std::string ItemData::MakeTemplateKey(std::string_view templateName, int areaNo) {
  return fmt::format("{} {}", templateName, areaNo);
}

void ItemDataCollection::Fields(engine::Archive& a) { a("itemList", itemList); }

// The pointer leads into itemList, so it holds only while that list is neither changed nor
// destroyed.
const ItemData* ItemDataCollection::GetItemById(int id) const {
  for (const ItemData& item : itemList) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

const ItemData* ItemDataCollection::GetItemByTemplateName(int areaNo, std::string_view templateName) const {
  for (const ItemData& item : itemList) {
    if (item.areaNo == areaNo && item.templateName == templateName) return &item;
  }
  return nullptr;
}

}  // namespace quimbrell
