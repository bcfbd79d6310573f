#include "assets/AssetCacher.h"
#include "assets/DynamicCollectionAssetLoader.h"
#include "assets/ResourcesAssetLoader.h"
#include "core/localization/Translation.h"
#include "engine/Application.h"
#include "engine/content/Bundle.h"
#include "engine/render/Sprite.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedServer.h"

namespace {

using namespace engine;
using namespace quimbrell;
using AssetLoadersTest = EngineTest;

TEST_F(AssetLoadersTest, TheResourcesLoaderAnswersInsideTheCall) {
  PackedContent::MountBuiltIn();
  ResourcesAssetLoader resources({.CollectionBundle = "PartialTranslations/Partial"});
  IAssetLoader& loader = resources;
  std::vector<size_t> counts;
  loader.ReadCollection<Translation>(lifetime, "Translation-en",
                                     [&](auto table) { counts.push_back(table != nullptr); });
  loader.LoadAsset<Sprite>(lifetime, "icons", "nothing",
                           [&](auto sprite) { counts.push_back(sprite != nullptr); });
  loader.LoadAllAssets<Translation>(lifetime, "PartialTranslations",
                                    [&](auto tables) { counts.push_back(tables.size()); });
  EXPECT_THAT(counts, testing::ElementsAre(1, 0, 2));
  EXPECT_THROW(loader.IsBundleCached("icons"), Error);
}

TEST_F(AssetLoadersTest, TheDynamicLoaderReadsFilesAndQuitsWhenOneIsMissing) {
  File::Write(Profile::PersistentFolder() / "collections/translation-en.json", R"({"LanguageCode":"en"})");
  DynamicCollectionAssetLoader loader("collections");
  DynamicCollectionAssetLoader::SetDynamicLoadEnabled(true);
  std::vector<std::string> read;
  for (const char* name : {"Translation-en", "Translation-zh"}) {
    loader.ReadCollection<Translation>(lifetime, name,
                                       [&](auto table) { read.push_back(table->LanguageCode); });
  }
  EXPECT_THAT(read, testing::ElementsAre("en"));
  EXPECT_FALSE(DynamicCollectionAssetLoader::IsDynamicLoadEnabled());
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(AssetLoadersTest, TheSingleCacherRetriesAndChecksTheCrc) {
  const ContentFolder content(R"(<Bundles><Bundle name="all" from="catalogues/"/></Bundles>)");
  content.Pack();
  const std::string bytes = File::Read(content.FileOf("all"));
  ScriptedServer server;
  for (const bool isRight : {false, true}) {
    const AssetInfo record{
        {"all", "standard", Bundle::FromBytes(bytes)->Hash(), "all", 0, Crc32(bytes) + !isRight}};
    server.Give({.status = 503}, 2);
    server.Give({.body = bytes});
    AssetCacher cacher(record, server.Url(), 3);
    engine::Run(lifetime, cacher.DownloadAndCache());
    ASSERT_TRUE(RunUntil([&] { return !cacher.IsBusy(); }));
    EXPECT_EQ(cacher.GetAssetBundle() != nullptr, isRight);
    EXPECT_EQ(BundleCache::Contains(record.CacheInfo()), isRight);
  }
}

}  // namespace
