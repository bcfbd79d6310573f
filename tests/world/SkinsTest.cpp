/*
 * Checks the rules for skin ownership and selection, skin lookup, thumbnail paths and the item
 * catalogue's lookups. The skin tests work on plain values and static functions, so they need no
 * fixture. The catalogue test runs on EngineTest because its manager is added to a node, and it
 * must call Index before any lookup.
 */
#include <gtest/gtest.h>

#include "tests/support/EngineTest.h"
#include "world/items/ItemData.h"
#include "world/items/ItemDataManager.h"
#include "world/skins/SkinData.h"
#include "world/skins/SkinInfoManager.h"
#include "world/skins/SkinUnlockInfo.h"

namespace quimbrell {
namespace {

TEST(SkinUnlockInfoTest, KeepsUnlocksInOrderOnceEachAndSelectsOnlyOwnedSkins) {
  SkinUnlockInfo info;
  // -1 stands for no selection, since 0 is a valid skin index.
  EXPECT_EQ(info.GetSkinSelected(7), -1);
  EXPECT_FALSE(info.IsItemHasUnlockedSkin(7));

  info.SetSkinSelected(7, 2);  // not owned: ignored
  EXPECT_EQ(info.GetSkinSelected(7), -1);

  info.UnlockSkin(7, 2);
  info.UnlockSkin(7, 0);
  info.UnlockSkin(7, 2);  // again: no change
  // The key is the item id as text, and the list keeps unlock order rather than sorting: 2, then
  // 0.
  EXPECT_EQ(info.unlockInfo.at("7"), (std::vector<int>{2, 0}));
  EXPECT_TRUE(info.IsItemHasUnlockedSkin(7));
  EXPECT_TRUE(info.IsSkinUnlocked(7, 0));
  EXPECT_FALSE(info.IsSkinUnlocked(7, 1));
  EXPECT_FALSE(info.IsSkinUnlocked(8, 0));

  info.SetSkinSelected(7, 0);
  EXPECT_EQ(info.GetSkinSelected(7), 0);
  // Skin 1 is not owned, so the earlier choice of 0 stays instead of falling back to -1.
  info.SetSkinSelected(7, 1);
  EXPECT_EQ(info.GetSkinSelected(7), 0);

  auto copy = SkinUnlockInfo::CreateCopyOfUnlockInfo(&info.unlockInfo);
  // The copy owns its lists: it grows to three entries while the source keeps two. A null source
  // gives a null copy.
  copy->at("7").push_back(5);
  EXPECT_EQ(info.unlockInfo.at("7").size(), 2u);
  EXPECT_FALSE(SkinUnlockInfo::CreateCopyOfSelectionInfo(nullptr));
}

TEST(SkinDataTest, FindsSkinsByIndexNotPosition) {
  // Positions and indexes are swapped on purpose: a lookup by position would return "a" for 0.
  SkinGroup group{.itemId = 3, .skinList = {{.index = 1, .name = "a"}, {.index = 0, .name = "b"}}};
  ASSERT_TRUE(group.GetSkinInfo(0));
  EXPECT_EQ(group.GetSkinInfo(0)->name, "b");
  EXPECT_EQ(group.GetSkinInfo(4), nullptr);

  SkinSetData set{.id = 2, .itemIdList = {4, 9}};
  EXPECT_TRUE(set.HasItem(9));
  EXPECT_FALSE(set.HasItem(3));
}

TEST(SkinDataTest, ThumbnailsAreNumberedFromOne) {
  const ItemData item{.id = 5, .areaNo = 2, .templateName = "Sofa"};
  EXPECT_EQ(SkinInfoManager::SkinThumbnailPath(item, 0),
            "Assets/Resources/_sources/textures/itemthumbnails/skinthumbnails/area_2/Sofa_Skin_1.png");
  const SkinSetData set{.templateName = "Lamps", .areaNo = 1};
  EXPECT_EQ(SkinInfoManager::SkinSetThumbnailPath(set, 2),
            "Assets/Resources/_sources/textures/itemthumbnails/skinsetthumbnails/area_1/Lamps_Skin_3.png");
}

class ItemCatalogueTest : public EngineTest {};

TEST_F(ItemCatalogueTest, TheFirstRecordOfATemplateKeyOrIdWins) {
  auto collection = std::make_shared<ItemDataCollection>();
  // Record order decides the outcome, because a record that loses its area and template key is
  // left out of the id lookup too.
  collection->itemList = {
      {.id = 1, .areaNo = 0, .templateName = "Table"},
      {.id = 2, .areaNo = 1, .templateName = "Table"},  // another area: its own key
      {.id = 3, .areaNo = 1, .templateName = "Table"},  // same key: not indexed, not by id either
      {.id = 1, .areaNo = 2, .templateName = "Lamp"},   // same id: only by template
      {.id = 4, .areaNo = 0, .templateName = "Sofa", .referenceItemId = -1},
  };
  const engine::Ref<engine::Node> node = engine::Node::Create("Items");
  const engine::Ref<ItemDataManager> items = node->Add<ItemDataManager>();
  items->Index(collection);

  EXPECT_EQ(items->GetItemByTemplateName("Table", 0).id, 1);
  EXPECT_EQ(items->GetItemByTemplateName("Table", 1).id, 2);
  EXPECT_EQ(items->GetItemByTemplateName("Lamp", 2).id, 1);
  EXPECT_EQ(items->GetItemById(1).areaNo, 0);
  EXPECT_THROW(items->GetItemById(3), engine::Error);
  // Template names are case-sensitive. The manager throws on a miss, while the collection returns
  // null.
  EXPECT_THROW(items->GetItemByTemplateName("table", 0), engine::Error);
  // The full list still counts the record that was not indexed.
  EXPECT_EQ(items->GetAllItems().size(), 5u);
  EXPECT_FALSE(items->GetItemById(4).HasReferenceItem());
  EXPECT_EQ(collection->GetItemByTemplateName(1, "Table")->id, 2);
  EXPECT_EQ(collection->GetItemById(9), nullptr);
}

}  // namespace
}  // namespace quimbrell
