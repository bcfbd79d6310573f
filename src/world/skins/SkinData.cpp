/*
 * Serialises the skin catalogues and searches them by id. The lookups scan in content order and
 * return the first match, so a later duplicate id is not reached. They return pointers into the
 * vectors, which stay valid only while the collection lives and its vectors are not changed.
 */
#include "world/skins/SkinData.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace quimbrell {

ENGINE_ASSET(SkinGroupCollection);
ENGINE_ASSET(SkinSetCollection);

void SkinInfo::Fields(engine::Archive& a) {
  a("index", index);
  a("name", name);
  a("price", price);
}

void SkinGroup::Fields(engine::Archive& a) {
  a("itemId", itemId);
  a("skinList", skinList);
}

// Matches the stored index, not the place in the list: with indexes 2, 0, 1, asking for 0 gives
// the second entry.
const SkinInfo* SkinGroup::GetSkinInfo(int skinIndex) const {
  for (const SkinInfo& skin : skinList) {
    if (skin.index == skinIndex) return &skin;
  }
  engine::Log::Error(fmt::format("Skin Info not found for item : {} , index : {}", itemId, skinIndex));
  return nullptr;
}

void SkinGroupCollection::Fields(engine::Archive& a) { a("skinGroups", skinGroups); }

const SkinGroup* SkinGroupCollection::GetSkinGroup(int itemId) const {
  for (const SkinGroup& group : skinGroups) {
    if (group.itemId == itemId) return &group;
  }
  // Unlike a missing skin, a missing group is not logged, so callers must handle the null
  // themselves.
  return nullptr;
}

void SkinSetData::Fields(engine::Archive& a) {
  a("id", id);
  a("name", name);
  a("templateName", templateName);
  a("areaNo", areaNo);
  a("itemIdList", itemIdList);
}

bool SkinSetData::HasItem(int itemId) const {
  return std::ranges::find(itemIdList, itemId) != itemIdList.end();
}

void SkinSetCollection::Fields(engine::Archive& a) { a("skinSets", skinSets); }

const SkinSetData* SkinSetCollection::GetSkinSet(int setId) const {
  for (const SkinSetData& set : skinSets) {
    if (set.id == setId) return &set;
  }
  return nullptr;
}

}  // namespace quimbrell
