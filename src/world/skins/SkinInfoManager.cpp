/*
 * Loads the two skin catalogues and keeps a working copy of the player's unlocked and selected
 * skins. Queries read that copy; UnlockSkin and SetSkinSelected change it and then call Save, and
 * SaveData writes it back into the stored section. Catalogue lookups give null until their
 * collection is there. Thumbnails are found by a path built from area, template name and order,
 * which is then cut down to a sprite name in the area's bundle.
 */
#include "world/skins/SkinInfoManager.h"

#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "world/items/ItemData.h"

namespace quimbrell {
namespace {

constexpr std::string_view SourcesFolder = "Assets/Resources/_sources/textures/";

// The sprite's name in the bundle: its asset path without the sources folder and the extension.
std::string SpriteNameOf(std::string_view path) {
  // Nothing is checked here: the path must begin with SourcesFolder and end in ".png", as those
  // from ThumbnailPath do. What remains looks like
  // "itemthumbnails/skinthumbnails/area_2/Chair_Skin_1".
  path.remove_prefix(SourcesFolder.size());
  path.remove_suffix(std::string_view(".png").size());
  return std::string(path);
}

// Orders count from 0 and file names from 1, so order 2 of "Chair" ends in "Chair_Skin_3.png".
std::string ThumbnailPath(std::string_view kind, int areaNo, std::string_view templateName, int order) {
  return fmt::format("{}itemthumbnails/{}/area_{}/{}_Skin_{}.png", SourcesFolder, kind, areaNo, templateName,
                     order + 1);
}

}  // namespace

ENGINE_COMPONENT(SkinInfoManager);

engine::Routine SkinInfoManager::PreloadAssets() {
  ReadCollection(SkinGroupsName, _skinGroupCollection);
  ReadCollection(SkinSetsName, _skinSetCollection);
  co_await WaitForAssets();
}

// InitializeManager reads the saved section straight away, so the data manager has to be ready
// first.
bool SkinInfoManager::CanInitialize() const {
  return BaseManager::CanInitialize() && _dataManager->IsReady();
}

engine::Routine SkinInfoManager::InitializeManager() {
  LoadData();
  SetManagerReady();
  co_return;
}

void SkinInfoManager::LoadData() {
  // Cleared first, so a reload without a section leaves no skins from the data held before.
  skinUnlockInfo = {};
  const auto section = _dataManager->GetData<NimbSkinData>();
  if (!section) return;
  // Working on copies keeps the stored section unchanged until SaveData puts the new state there.
  skinUnlockInfo.unlockInfo = *SkinUnlockInfo::CreateCopyOfUnlockInfo(&section->unlockInfo);
  skinUnlockInfo.selectionInfo = *SkinUnlockInfo::CreateCopyOfSelectionInfo(&section->selectionInfo);
}

// The flag makes no difference here. Without a section nothing is written, and the changes remain
// in memory only.
void SkinInfoManager::SaveData(bool) {
  const auto section = _dataManager->GetData<NimbSkinData>();
  if (!section) return;
  section->unlockInfo = skinUnlockInfo.unlockInfo;
  section->selectionInfo = skinUnlockInfo.selectionInfo;
  _dataManager->SetData(section);
}

void SkinInfoManager::UnlockSkin(int itemId, int skinIndex) {
  skinUnlockInfo.UnlockSkin(itemId, skinIndex);
  Save();
}

// For a new skin call UnlockSkin first, since a locked index is ignored; Save runs either way.
void SkinInfoManager::SetSkinSelected(int itemId, int skinIndex) {
  skinUnlockInfo.SetSkinSelected(itemId, skinIndex);
  Save();
}

int SkinInfoManager::GetSelectedSkin(int itemId) const { return skinUnlockInfo.GetSkinSelected(itemId); }

bool SkinInfoManager::IsSkinUnlocked(int itemId, int skinIndex) const {
  return skinUnlockInfo.IsSkinUnlocked(itemId, skinIndex);
}

bool SkinInfoManager::IsItemHasUnlockedSkin(int itemId) const {
  return skinUnlockInfo.IsItemHasUnlockedSkin(itemId);
}

bool SkinInfoManager::IsFirstSkinUnlocked() const {
  // An item may have an entry with no indexes in it; that does not count as owning a skin.
  return std::ranges::any_of(skinUnlockInfo.unlockInfo,
                             [](const auto& item) { return !item.second.empty(); });
}

std::vector<int> SkinInfoManager::GetSkinUnlockedItemList() const {
  std::vector<int> ids;
  for (const auto& [key, indexes] : skinUnlockInfo.unlockInfo) {
    // The keys are item ids written as decimal text, "105" for 105. std::stoi throws on a key that
    // does not start with a number.
    if (!indexes.empty()) ids.push_back(std::stoi(key));
  }
  return ids;
}

const SkinGroup* SkinInfoManager::GetSkinGroup(int itemId) const {
  return _skinGroupCollection ? _skinGroupCollection->GetSkinGroup(itemId) : nullptr;
}

// Null means either that the item has no group or that the group lacks the index; only the second
// case logs an error.
const SkinInfo* SkinInfoManager::GetSkinInfo(int itemId, int skinIndex) const {
  const SkinGroup* group = GetSkinGroup(itemId);
  return group ? group->GetSkinInfo(skinIndex) : nullptr;
}

const SkinSetData* SkinInfoManager::GetSkinSetData(int setId) const {
  return _skinSetCollection ? _skinSetCollection->GetSkinSet(setId) : nullptr;
}

std::string SkinInfoManager::SkinThumbnailPath(const ItemData& item, int order) {
  return ThumbnailPath("skinthumbnails", item.areaNo, item.templateName, order);
}

std::string SkinInfoManager::SkinSetThumbnailPath(const SkinSetData& set, int order) {
  return ThumbnailPath("skinsetthumbnails", set.areaNo, set.templateName, order);
}

void SkinInfoManager::GetSkinSprite(engine::Ref<engine::Image> image, const ItemData& item, int order) {
  LoadThumbnail(image, item.areaNo, SkinThumbnailPath(item, order));
}

void SkinInfoManager::GetSkinSetSprite(engine::Ref<engine::Image> image, const SkinSetData& set, int order) {
  LoadThumbnail(image, set.areaNo, SkinSetThumbnailPath(set, order));
}

void SkinInfoManager::LoadThumbnail(engine::Ref<engine::Image> image, int areaNo, const std::string& path) {
  engine::Log::Info(path);
  // Each area has its own bundle, so area 3 loads from "map_area_3_items". The load finishes
  // through the callback, which holds its own reference to the image.
  LoadAsset<engine::Sprite>(fmt::format("map_area_{}_items", areaNo), SpriteNameOf(path),
                            [image](std::shared_ptr<engine::Sprite> sprite) {
                              // A missing thumbnail leaves the image as it was.
                              if (sprite && image) image->SetSprite(std::move(sprite));
                            });
}

}  // namespace quimbrell
