#include "engine/content/Bundle.h"

#include "engine/content/TextAsset.h"
#include "packer/Archives.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using BundleTest = EngineTest;

std::string Pack(std::initializer_list<std::string> paths) {
  packer::Items items;
  for (const std::string& path : paths)
    items.push_back({{packer::kinds::TextAsset, path, ".txt"}, "the text of " + path});
  return packer::BundleArchive("texts", items).Bytes(packer::Compression::WhereItHelps);
}

TEST_F(BundleTest, FindsAnAssetByBareNameFileNameOrPath) {
  const auto bundle = Bundle::FromBytes(Pack({"a/b/Level", "left/twin", "right/twin"}));
  const auto level = bundle->Load<TextAsset>("a/b/Level");
  ASSERT_TRUE(level);
  for (const char* name : {"Level", "level.txt", "A/B/LEVEL.txt", "Prefabs/Level"})
    EXPECT_EQ(bundle->Load<TextAsset>(name), level) << name;
  EXPECT_FALSE(bundle->Find("Sprite", "Level"));
  EXPECT_FALSE(bundle->Contains("twin"));
  EXPECT_EQ(bundle->Load<TextAsset>("right/twin")->text, "the text of right/twin");
  EXPECT_EQ(bundle->FindAll("TextAsset", "left/").size(), 1);

  bundle->Unload();
  EXPECT_FALSE(bundle->Contains("Level"));
  EXPECT_EQ(level->text, "the text of a/b/Level");
}

TEST_F(BundleTest, NoDamagedByteOrLostEndGoesUnnoticedAndChangesAnAsset) {
  const std::string whole = Pack({"one", "two"});
  for (size_t at = 0; at < whole.size(); ++at) {
    EXPECT_ANY_THROW(Bundle::FromBytes(whole.substr(0, at))) << at;
    std::string damaged = whole;
    damaged[at] ^= 0x10;
    std::shared_ptr<Bundle> bundle;
    try {
      bundle = Bundle::FromBytes(damaged);
    } catch (const std::exception&) {
      continue;
    }
    for (const std::string name : {"one", "two"}) {
      const auto asset = bundle->Load<TextAsset>(name);
      EXPECT_TRUE(asset && asset->text == "the text of " + name) << at;
    }
  }
}

}  // namespace
