/*
 * Checks how sprites reach renderers from atlases that load later, with a loader that holds atlas
 * requests until a test answers them. A test asks for a sprite by group and name, the manager
 * finds the atlas in its index and requests it from its bundle, and the answer fills in the
 * renderers still waiting. Release and loading again are covered too, where the list of requests
 * shows what went out and in what order. The last test checks the separate loader of UI atlases,
 * which answers callbacks instead of renderers.
 */
#include "world/atlases/AtlasManager.h"

#include <set>
#include <thread>

#include "engine/base/FrameTiming.h"
#include "engine/content/PackedContent.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/injection/Context.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineTest.h"
#include "world/atlases/AtlasIndexCollection.h"
#include "world/atlases/SpriteAtlasCollection.h"
#include "world/atlases/SpriteAtlasLoader.h"

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Holds every request until the test answers it, by asset name.
struct HeldLoader : IAssetLoader {
  bool IsReady() const override { return true; }
  bool IsBundleCached(const std::string&) const override { return true; }
  bool IsBundleBeingReadAhead(const std::string& bundle) const override { return readAhead.contains(bundle); }
  bool IsRequiredBundlesCached(const Requirement&, std::vector<std::string>&) const override { return true; }
  void LockAssetBundle(const std::string&, const std::string&) override {}
  void UnlockAssetBundle(const std::string&, const std::string&) override {}
  void RequestBundle(const std::string&, const std::string&, AssetCallback<Bundle>) override {}
  void RequestPrefetch(const std::string&, Action<bool>) override {}
  void RequestCollection(TypeId, const std::string&, Answer) override {}
  void RequestAllAssets(TypeId, const std::string&, ListAnswer) override {}
  // Answers within the call when the asset is in ready, and otherwise holds the answer for Reply.
  // The request is noted either way.
  void RequestAsset(TypeId, const std::string& bundle, const std::string& name, Answer answer) override {
    asked.push_back(bundle + ":" + name);
    if (const auto found = ready.find(name); found != ready.end()) return answer(found->second);
    single[name].push_back(std::move(answer));
  }
  void RequestAssetWithSubAssets(TypeId, const std::string& bundle, const std::string& name,
                                 ListAnswer answer) override {
    asked.push_back(bundle + ":" + name);
    lists[name].push_back(std::move(answer));
  }

  void AnswerSprites(const std::string& atlas, std::vector<std::shared_ptr<Asset>> sprites) {
    // The held answers are taken out before they are called, so one that asks for the same name
    // again is held for the next round and does not change the list being walked. A name that
    // nobody asked for has an empty list, and the call does nothing. Reply works alike.
    for (const auto& answer : std::exchange(lists[atlas], {})) answer(sprites);
  }
  void Reply(const std::string& name, std::shared_ptr<Asset> asset) {
    for (const auto& answer : std::exchange(single[name], {})) answer(asset);
  }

  // Assets answered at once, by name; the two indexes are served from here.
  std::map<std::string, std::shared_ptr<Asset>> ready;
  std::map<std::string, std::vector<Answer>> single;
  std::map<std::string, std::vector<ListAnswer>> lists;
  std::vector<std::string> asked;
  std::set<std::string> readAhead;  // the bundles whose files the cache's thread is still to read
};

std::shared_ptr<Asset> MakeSprite(const std::string& path) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  return sprite;
}

// An empty bundle name stands for a built-in atlas, which is loaded without asking the loader.
AtlasIndexInfo Entry(std::string name, std::string group, std::string bundle,
                     std::vector<std::string> sprites) {
  return {.AtlasName = std::move(name),
          .AtlasGroup = std::move(group),
          .BundleName = std::move(bundle),
          .SpriteList = std::move(sprites)};
}

class AtlasManagerTest : public EngineTest {
 protected:
  AtlasManagerTest() {
    PackedContent::MountEverything();
    auto index = std::make_shared<AtlasIndexCollection>();
    // area0 has an atlas in both groups, area3 only a nice one, and the built-in pieces list a
    // sprite, gone, that their atlas does not hold. The tests of fallbacks and misses rest on
    // these differences.
    index->AtlasIndexes = {
        Entry("cafe/nice/area0", "Nice", "map_area_0_items", {"area0-table", "area0-lamp"}),
        Entry("cafe/messy/area0_messy", "Messy", "map_area_0_items", {"area0-table"}),
        Entry("cafe/nice/area3", "Nice", "map_area_3_items", {"area3-sofa"}),
        Entry("pieces/pieces", "Nice", "", {"color1", "color2", "gone"}),
    };
    index->OnLoaded();
    auto uiIndex = std::make_shared<SpriteAtlasCollection>();
    uiIndex->SpriteAtlasBundles = {{"ClanAtlas", "clans"}, {"ClanEmblemAtlas", "clans"}, {"Lost", "clans"}};
    const Ref<Container> container = ProjectContext::Create([&](Container& c) {
      c.Bind<HeldLoader>().As<IAssetLoader>();
      c.Bind<AtlasManager>();
      c.Bind<SpriteAtlasLoader>();
    });
    loader = container->Resolve<HeldLoader>();
    // The indexes must be in ready before the managers are resolved: a request that came earlier
    // would be held with nothing to answer it, and the wait below would run out.
    loader->ready = {{AtlasManager::IndexAsset, index}, {SpriteAtlasLoader::IndexAsset, uiIndex}};
    atlases = container->Resolve<AtlasManager>();
    uiAtlases = container->Resolve<SpriteAtlasLoader>();
    EXPECT_TRUE(RunUntil([&] { return atlases->IsReady() && uiAtlases->IsReady(); }, 5));
    // Drops the requests for the indexes, so that a test sees those for atlases alone.
    loader->asked.clear();
  }

  Ref<SpriteRenderer> Renderer(const std::string& name = "Sprite") {
    return Node::Create(name)->Add<SpriteRenderer>();
  }
  void Ask(const Ref<SpriteRenderer>& renderer, std::string group, std::string sprite) {
    atlases->SetSprite(renderer, {.atlasGroup = std::move(group), .spritePath = std::move(sprite)});
  }
  static std::string NameOf(const Ref<SpriteRenderer>& renderer) {
    return renderer->sprite ? renderer->sprite->name : "";
  }

  Ref<HeldLoader> loader;
  Ref<AtlasManager> atlases;
  Ref<SpriteAtlasLoader> uiAtlases;
};

TEST_F(AtlasManagerTest, RenderersAskingForOneBundleAtlasStartOneLoadAndEachGetsItsLatestRequest) {
  const auto table = Renderer(), lamp = Renderer();
  Ask(table, "Nice", "area0-lamp");
  // The second request of the same renderer replaces the first, though both are for one atlas.
  Ask(table, "Nice", "area0-table");
  Ask(lamp, "Nice", "area0-lamp");
  // Three requests, one load: the atlas is already on its way when the later ones come.
  EXPECT_THAT(loader->asked, ElementsAre("map_area_0_items:cafe/nice/area0"));
  EXPECT_EQ(atlases->GetLoadingAtlasCount(), 1);
  EXPECT_FLOAT_EQ(atlases->GetAtlasLoadingProgress(), 0);
  // A second atlas starts, so one answered out of two makes the 0.5 below.
  Ask(Renderer(), "Nice", "area3-sofa");
  loader->AnswerSprites("cafe/nice/area0",
                        {MakeSprite("cafe/nice/area0-table"), MakeSprite("cafe/nice/area0-lamp")});
  EXPECT_FLOAT_EQ(atlases->GetAtlasLoadingProgress(), 0.5f);
  EXPECT_EQ(NameOf(table), "cafe/nice/area0-table");
  EXPECT_EQ(NameOf(lamp), "cafe/nice/area0-lamp");
  loader->AnswerSprites("cafe/nice/area3", {MakeSprite("cafe/nice/area3-sofa")});
  EXPECT_FLOAT_EQ(atlases->GetAtlasLoadingProgress(), 1);
  EXPECT_EQ(atlases->QueuedRequestCount(), 0);
}

TEST_F(AtlasManagerTest, ARequestServedFromALoadedAtlasReplacesTheOneStillWaiting) {
  Ask(Renderer(), "Nice", "area0-table");
  loader->AnswerSprites("cafe/nice/area0", {MakeSprite("cafe/nice/area0-table")});
  const auto table = Renderer();
  Ask(table, "Messy", "area0-table");  // its area still locked
  Ask(table, "Nice", "area0-table");   // and unlocked before the messy atlas came
  EXPECT_EQ(NameOf(table), "cafe/nice/area0-table");
  // The messy atlas arrives late and finds no request waiting, so it must not put its sprite over
  // the nice one.
  loader->AnswerSprites("cafe/messy/area0_messy", {MakeSprite("cafe/messy/area0-table")});
  EXPECT_EQ(NameOf(table), "cafe/nice/area0-table");
  EXPECT_EQ(atlases->QueuedRequestCount(), 0);
}

TEST_F(AtlasManagerTest, AMessyRequestForAnAreaWithoutAMessyAtlasIsServedFromNice) {
  EXPECT_THAT(atlases->MessyAvailableAreas(), ElementsAre("area0"));
  const auto sofa = Renderer(), table = Renderer();
  Ask(sofa, "Messy", "area3-sofa");
  Ask(table, "Messy", "cafe/nice/area0-table");  // as the art names it
  // area3 has no messy atlas and falls back to the nice one. For the table the group decides, not
  // the folder in the path: cafe/nice/area0-table asked for as messy goes to the messy atlas.
  EXPECT_THAT(loader->asked,
              ElementsAre("map_area_3_items:cafe/nice/area3", "map_area_0_items:cafe/messy/area0_messy"));
}

TEST_F(AtlasManagerTest, ABuiltInAtlasServesWithinTheCallAndAMissingSpriteIsNotLoadedAgain) {
  const auto piece = Renderer();
  Ask(piece, "Nice", "color2");
  EXPECT_EQ(NameOf(piece), "pieces/color2");
  EXPECT_TRUE(loader->asked.empty());
  Ask(piece, "Nice", "gone");  // listed by the index, but not in the atlas
  // The atlas is loaded already, so the repeat neither loads it anew nor logs again, and the
  // renderer keeps color2.
  Ask(piece, "Nice", "gone");
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("False|||||||||||||||||gone")) << "once is enough";
  EXPECT_EQ(atlases->LoadedAtlases().size(), 1u) << "each miss used to load another copy";
  EXPECT_EQ(NameOf(piece), "pieces/color2");
  // Unlike gone, this name is in no index entry, which is an error of its own, logged once for
  // both renderers.
  Ask(piece, "Nice", "nowhere");
  Ask(Renderer(), "Nice", "nowhere");
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre("Index not found for : group = Nice sprite = nowhere"));
}

TEST_F(AtlasManagerTest, AnAtlasThatComesBackEmptyIsCompleteAndItsRequestsGoWithout) {
  const auto table = Renderer();
  Ask(table, "Nice", "area0-table");
  // The answer is a list holding one null, which must end the load as real sprites would.
  loader->AnswerSprites("cafe/nice/area0", {nullptr});
  EXPECT_EQ(atlases->GetLoadingAtlasCount(), 0) << "the start-up waits while any atlas loads";
  EXPECT_EQ(NameOf(table), "");
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre(HasSubstr("False")));
}

TEST_F(AtlasManagerTest, ARequestWhoseRendererWentMeanwhileIsDropped) {
  const auto gone = Renderer("Gone"), kept = Renderer("Kept");
  Ask(gone, "Nice", "area0-table");
  Ask(kept, "Nice", "area0-lamp");
  gone->node->DestroyNow();
  // Release does not give up an atlas that is still loading: its answer arrives afterwards and
  // serves the renderer that is left.
  atlases->ReleaseAllAtlas();
  loader->AnswerSprites("cafe/nice/area0",
                        {MakeSprite("cafe/nice/area0-table"), MakeSprite("cafe/nice/area0-lamp")});
  EXPECT_EQ(NameOf(kept), "cafe/nice/area0-lamp");
  EXPECT_EQ(atlases->QueuedRequestCount(), 0);
  atlases->ReleaseAllAtlas();
  EXPECT_TRUE(atlases->LoadedAtlases().empty());
}

// As the café is left and built again: what it had loads again before anyone asks, once.
TEST_F(AtlasManagerTest, WhatWasReleasedLoadsAgainAndServesTheNextRequests) {
  Ask(Renderer(), "Nice", "area0-table");
  Ask(Renderer(), "Nice", "color1");
  loader->AnswerSprites("cafe/nice/area0", {MakeSprite("cafe/nice/area0-table")});
  atlases->ReleaseAllAtlas();
  loader->asked.clear();
  atlases->LoadReleasedAgain();
  // Only the atlas from a bundle goes through the loader; the built-in one is back before the call
  // returns.
  EXPECT_THAT(loader->asked, ElementsAre("map_area_0_items:cafe/nice/area0"));
  EXPECT_EQ(atlases->GetLoadingAtlasCount(), 1);
  EXPECT_EQ(atlases->LoadedAtlases().size(), 1u) << "the built-in one, at once";
  loader->AnswerSprites("cafe/nice/area0", {MakeSprite("cafe/nice/area0-table")});
  const auto table = Renderer();
  Ask(table, "Nice", "area0-table");
  EXPECT_EQ(NameOf(table), "cafe/nice/area0-table");
  // Nothing has been released since, so a second call asks for nothing: the list still holds the
  // one request from above.
  atlases->LoadReleasedAgain();
  EXPECT_THAT(loader->asked, ElementsAre("map_area_0_items:cafe/nice/area0"));
}

// The café built again asks only for what it shows now: the messy atlas of an area unlocked since it was
// left loads again once more, and, asked for by no renderer, not after the next release; the nice one that
// its renderers now ask for does.
TEST_F(AtlasManagerTest, WhatNoRendererAskedForSinceItLoadedAgainIsNotLoadedAgainAfterTheNextRelease) {
  Ask(Renderer(), "Messy", "area0-table");
  Ask(Renderer(), "Nice", "area3-sofa");
  loader->AnswerSprites("cafe/messy/area0_messy", {MakeSprite("cafe/messy/area0-table")});
  loader->AnswerSprites("cafe/nice/area3", {MakeSprite("cafe/nice/area3-sofa")});
  // The first pass brings back what was asked for before the loop. During it the table asks for
  // the nice atlas and nobody for the messy one, so the second pass brings back nice in place of
  // messy.
  for (const bool isUnlocked : {false, true}) {
    atlases->ReleaseAllAtlas();
    loader->asked.clear();
    atlases->LoadReleasedAgain();
    if (isUnlocked) {
      EXPECT_THAT(loader->asked,
                  ElementsAre("map_area_0_items:cafe/nice/area0", "map_area_3_items:cafe/nice/area3"));
    } else {
      EXPECT_THAT(loader->asked,
                  ElementsAre("map_area_0_items:cafe/messy/area0_messy", "map_area_3_items:cafe/nice/area3"));
    }
    const auto table = Renderer(), sofa = Renderer();
    Ask(table, "Nice", "area0-table");  // the area is unlocked since
    Ask(sofa, "Nice", "area3-sofa");
    // On the second pass no messy request is held, and this answer does nothing.
    loader->AnswerSprites("cafe/messy/area0_messy", {MakeSprite("cafe/messy/area0-table")});
    loader->AnswerSprites("cafe/nice/area0", {MakeSprite("cafe/nice/area0-table")});
    loader->AnswerSprites("cafe/nice/area3", {MakeSprite("cafe/nice/area3-sofa")});
    EXPECT_EQ(NameOf(table), "cafe/nice/area0-table");
    EXPECT_EQ(NameOf(sofa), "cafe/nice/area3-sofa");
  }
}

// Each atlas that loads again opens its bundle from the cache as it starts: where time passes within a frame,
// one that is busy before starts one and leaves the rest to the next frames, and the café waits for all of
// them; on the stepped clock all start at once.
TEST_F(AtlasManagerTest, AtlasesLoadedAgainStartAsManyAFrameAsASliceOfItFits) {
  const std::vector<std::string> names = {"cafe/nice/area0", "cafe/messy/area0_messy", "cafe/nice/area3"};
  const auto loadAll = [&] {
    // An empty list is enough to finish a load; the sprites themselves do not matter here.
    for (const std::string& name : names) loader->AnswerSprites(name, {});
    EXPECT_EQ(atlases->GetLoadingAtlasCount(), 0);
    atlases->ReleaseAllAtlas();
    loader->asked.clear();
  };
  const auto askAll = [&] {
    Ask(Renderer(), "Nice", "area0-table");
    Ask(Renderer(), "Messy", "area0-table");
    Ask(Renderer(), "Nice", "area3-sofa");
  };
  askAll();
  loadAll();
  atlases->LoadReleasedAgain();
  EXPECT_EQ(loader->asked.size(), 3u);
  // Asks again while the atlases load, because one that no renderer asked for since would be left
  // out of the next round.
  askAll();
  loadAll();
  CountWallTimeInFrames(true);
  // Switches the timing back however the test ends, an early return from a failed ASSERT included,
  // so that it does not carry over into other tests.
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  // Starts a new frame, which the sleep then uses up before any atlas is begun.
  Step();
  std::this_thread::sleep_for(std::chrono::milliseconds(8));
  atlases->LoadReleasedAgain();
  EXPECT_EQ(loader->asked.size(), 1u);
  // Atlases still waiting to start count as loading too, so whoever waits for the count to reach 0
  // does not go on early.
  EXPECT_EQ(atlases->GetLoadingAtlasCount(), 3);
  EXPECT_TRUE(RunUntil([&] { return loader->asked.size() == 3; }, 1));
  EXPECT_EQ(atlases->GetLoadingAtlasCount(), 3);
}

// Where time passes within a frame, an atlas that loads again leaves its bundle's file to the cache's thread
// that reads it ahead, and starts once it is read, rather than read it in its frame; the atlases behind it
// wait with it. On the stepped clock it starts at once.
TEST_F(AtlasManagerTest, AnAtlasLoadedAgainWaitsForTheReadAheadOfItsBundle) {
  for (const bool isTimed : {false, true}) {
    // On the second pass these asks also count as use since the atlases loaded again; without them
    // the release would leave nothing to bring back.
    Ask(Renderer(), "Nice", "area0-table");
    Ask(Renderer(), "Nice", "area3-sofa");
    loader->AnswerSprites("cafe/nice/area0", {});
    loader->AnswerSprites("cafe/nice/area3", {});
    atlases->ReleaseAllAtlas();
    loader->asked.clear();
    // Just the first atlas's bundle is being read. That of area3 is free, yet its atlas stays
    // behind area0's, which keeps the order of the requests.
    loader->readAhead = {"map_area_0_items"};
    CountWallTimeInFrames(isTimed);
    const struct Untimed {
      ~Untimed() { CountWallTimeInFrames(false); }
    } untimed;
    Step();
    atlases->LoadReleasedAgain();
    if (isTimed) {
      // Several frames pass without a request, which shows that the wait is for the read and not
      // merely for a frame with time to spare.
      for (int frame = 0; frame < 3; ++frame) Step();
      EXPECT_THAT(loader->asked, testing::IsEmpty());
      loader->readAhead.clear();
      EXPECT_TRUE(RunUntil([&] { return loader->asked.size() == 2; }, 1));
    }
    EXPECT_THAT(loader->asked,
                ElementsAre("map_area_0_items:cafe/nice/area0", "map_area_3_items:cafe/nice/area3"))
        << isTimed;
    // Ends these loads, so that the next pass starts with none under way.
    loader->AnswerSprites("cafe/nice/area0", {});
    loader->AnswerSprites("cafe/nice/area3", {});
  }
}

TEST_F(AtlasManagerTest, UiAtlasesAnswerEveryoneOnceAndANoneAnswerReleasesTheWaiters) {
  std::vector<std::string> heard;
  const auto note = [&](std::string who) {
    return [&heard, who](std::shared_ptr<SpriteAtlas> atlas) { heard.push_back(who + (atlas ? "+" : "-")); };
  };
  // A name that the index does not list is answered with null within the call.
  uiAtlases->LoadAtlas("Unknown", note("unknown"));
  EXPECT_THAT(heard, ElementsAre("unknown-"));
  // The whole list gets one answer, in the order asked, with null in the place of the unknown
  // name.
  uiAtlases->LoadAtlases({"ClanAtlas", "Nope", "ClanEmblemAtlas"}, [&](auto all) {
    heard.push_back(fmt::format("all {}{}{}", all[0] ? "+" : "-", all[1] ? "+" : "-", all[2] ? "+" : "-"));
  });
  uiAtlases->LoadAtlas("ClanAtlas", note("second"));
  uiAtlases->LoadAtlas("Lost", note("lost"));
  EXPECT_EQ(std::ranges::count(loader->asked, "clans:ClanAtlas"), 1);
  loader->Reply("ClanAtlas", std::make_shared<SpriteAtlas>());
  loader->Reply("ClanEmblemAtlas", std::make_shared<SpriteAtlas>());
  loader->Reply("Lost", nullptr);
  // The single caller needs only ClanAtlas and hears first, while the list waits for its last
  // atlas. A null asset still answers its waiter.
  EXPECT_THAT(heard, ElementsAre("unknown-", "second+", "all +-+", "lost-"));
  uiAtlases->LoadAtlas("Lost", note("again"));
  EXPECT_EQ(std::ranges::count(loader->asked, "clans:Lost"), 2) << "a later caller asks again";
  EXPECT_TRUE(uiAtlases->IsAtlasLoaded("ClanAtlas"));
  EXPECT_TRUE(uiAtlases->UnloadSpriteAtlas("ClanAtlas"));
  EXPECT_FALSE(uiAtlases->UnloadSpriteAtlas("ClanAtlas"));
  EXPECT_FALSE(uiAtlases->IsAtlasLoaded("ClanAtlas"));
}

}  // namespace
