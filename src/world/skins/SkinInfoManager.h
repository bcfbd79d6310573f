#pragma once

#include <memory>

#include "core/managers/BaseManager.h"
#include "world/skins/SkinData.h"
#include "world/skins/SkinUnlockInfo.h"

namespace engine {
class Image;
}

namespace quimbrell {

class DataManager;
struct ItemData;

// The skin catalogues, and which skins the player owns and has chosen: the only saved part of the café's
// looks (section "Skin"). Each change is saved at once.
class SkinInfoManager : public BaseManager {
 public:
  static constexpr char SkinGroupsName[] = "SkinGroups";
  static constexpr char SkinSetsName[] = "Skins";

  void UnlockSkin(int itemId, int skinIndex);
  // Ignored for an index that is not unlocked.
  void SetSkinSelected(int itemId, int skinIndex);
  int GetSelectedSkin(int itemId) const;  // -1 for none
  bool IsSkinUnlocked(int itemId, int skinIndex) const;
  bool IsItemHasUnlockedSkin(int itemId) const;
  // Whether the player has ever chosen a skin.
  bool IsFirstSkinUnlocked() const;
  std::vector<int> GetSkinUnlockedItemList() const;

  const SkinGroup* GetSkinGroup(int itemId) const;
  const SkinInfo* GetSkinInfo(int itemId, int skinIndex) const;
  const SkinSetData* GetSkinSetData(int setId) const;

  // Load a thumbnail into the image, if it still exists when the picture arrives; order 0 is "_Skin_1".
  void GetSkinSprite(engine::Ref<engine::Image> image, const ItemData& item, int order);
  void GetSkinSetSprite(engine::Ref<engine::Image> image, const SkinSetData& set, int order);
  static std::string SkinThumbnailPath(const ItemData& item, int order);
  static std::string SkinSetThumbnailPath(const SkinSetData& set, int order);

  const SkinUnlockInfo& UnlockInfo() const { return skinUnlockInfo; }

 protected:
  engine::Routine PreloadAssets() override;
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

 private:
  void LoadThumbnail(engine::Ref<engine::Image> image, int areaNo, const std::string& path);

  engine::Inject<DataManager> _dataManager;
  std::shared_ptr<SkinGroupCollection> _skinGroupCollection;
  std::shared_ptr<SkinSetCollection> _skinSetCollection;
  SkinUnlockInfo skinUnlockInfo;
};

}  // namespace quimbrell
