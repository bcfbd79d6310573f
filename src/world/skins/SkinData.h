#pragma once

#include <string>
#include <vector>

#include "economy/ExchangeData.h"
#include "engine/content/Asset.h"

namespace quimbrell {

// One skin of an item.
struct SkinInfo {
  void Fields(engine::Archive& a);

  int index = 0;       // the position of its skin component under the item's skin controller
  std::string name;    // translation key
  ExchangeData price;  // a cost: its value is negative, and screens show it without the sign
};

// The skins of one item.
struct SkinGroup {
  void Fields(engine::Archive& a);
  // The first skin of that index, or null with an error on the console.
  const SkinInfo* GetSkinInfo(int skinIndex) const;

  int itemId = 0;
  std::vector<SkinInfo> skinList;  // in content order
};

// The catalogue "SkinGroups".
class SkinGroupCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  const SkinGroup* GetSkinGroup(int itemId) const;

  std::vector<SkinGroup> skinGroups;
};

// Items of an area re-skinned together with one choice; the first item's skins are the choices.
struct SkinSetData {
  void Fields(engine::Archive& a);
  bool HasItem(int itemId) const;

  int id = 0;
  std::string name;
  std::string templateName;  // names the set's thumbnails
  int areaNo = 0;
  std::vector<int> itemIdList;
};

// The catalogue "Skins".
class SkinSetCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  const SkinSetData* GetSkinSet(int setId) const;

  std::vector<SkinSetData> skinSets;
};

}  // namespace quimbrell
