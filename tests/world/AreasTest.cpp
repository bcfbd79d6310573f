#include <gmock/gmock.h>

#include <map>
#include <thread>

#include "app/startup/ProgressTracker.h"
#include "core/managers/IAssetLoader.h"
#include "economy/tasks/ActiveTask.h"
#include "economy/tasks/Task.h"
#include "engine/Application.h"
#include "engine/base/FrameTiming.h"
#include "engine/base/Time.h"
#include "engine/content/PackedContent.h"
#include "engine/injection/Context.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/world/NavMesh.h"
#include "tests/support/EngineTest.h"
#include "world/areas/AreaDataManager.h"
#include "world/areas/AreaLoader.h"
#include "world/areas/MapAreaComponent.h"
#include "world/atlases/AtlasIndexCollection.h"
#include "world/atlases/AtlasManager.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapAreaLocatorController.h"
#include "world/locators/MapLocator.h"

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

AreaData Record(int areaNo, std::string templateName, std::string name = "") {
  AreaData area;
  area.areaNo = areaNo;
  area.templateName = std::move(templateName);
  area.name = std::move(name);
  return area;
}

// Answers the area catalogue and the area templates with what the test gives it.
struct AreaContentLoader : IAssetLoader {
  bool IsReady() const override { return true; }
  bool IsBundleCached(const std::string&) const override { return true; }
  bool IsRequiredBundlesCached(const Requirement&, std::vector<std::string>&) const override { return true; }
  void LockAssetBundle(const std::string&, const std::string&) override {}
  void UnlockAssetBundle(const std::string&, const std::string&) override {}
  void RequestBundle(const std::string&, const std::string&, AssetCallback<Bundle>) override {}
  void RequestPrefetch(const std::string&, Action<bool>) override {}
  void RequestAsset(TypeId, const std::string&, const std::string& name, Answer answer) override {
    answer(name == AtlasManager::IndexAsset ? atlasIndex : nullptr);
  }
  void RequestAssetWithSubAssets(TypeId, const std::string&, const std::string&, ListAnswer answer) override {
    answer({});
  }
  void RequestCollection(TypeId, const std::string& name, Answer answer) override {
    answer(name == AreaDataManager::CollectionName ? catalogue : nullptr);
  }
  void RequestAllAssets(TypeId, const std::string& bundle, ListAnswer answer) override {
    answer(bundle == AreaDataManager::TemplateBundle ? templates : std::vector<std::shared_ptr<Asset>>());
  }

  std::shared_ptr<Asset> catalogue;
  std::vector<std::shared_ptr<Asset>> templates;
  std::shared_ptr<Asset> atlasIndex;
};

// Areas 0 to 4, each a template of one chair, and a lamp that keeps its colour; and their locators.
std::string AreaTemplates() {
  std::string all;
  for (int n = 0; n < 5; ++n) {
    all += fmt::format(R"(<Template name="Area{0}"><Node component="MapAreaComponent" AreaNo="{0}">
        <SpriteRenderer name="Chair" plain="true"/>
        <Node name="Shelf"><SpriteRenderer name="Lamp" tag="DisableTint" plain="true"/></Node></Node></Template>
      <Template name="Prefabs/RuntimeLocators/Area{0}_processed_Locators"><Node component="MapAreaLocatorController">
        <Node name="CutsceneLocators"><MapLocator name="Door{0}"/></Node></Node></Template>)",
                       n);
  }
  return all;
}

class AreasTest : public EngineTest {
 protected:
  AreasTest() { AddMarkup(AreaTemplates()); }

  static std::shared_ptr<AreaDataCollection> Catalogue(std::vector<int> numbers) {
    auto catalogue = std::make_shared<AreaDataCollection>();
    for (int n : numbers) catalogue->areaList.push_back(Record(n, fmt::format("Area{}", n)));
    catalogue->OnLoaded();
    return catalogue;
  }

  // The project's managers of the map, and a scene's loader, as the game binds them.
  // With an atlas index, the café's atlas manager too.
  void Build(std::vector<int> records, std::vector<int> templates,
             std::shared_ptr<AtlasIndexCollection> atlasIndex = nullptr) {
    const Ref<Container> container = ProjectContext::Create([&](Container& c) {
      c.Bind<AreaContentLoader>().As<IAssetLoader>();
      c.Bind<AreaDataManager>();
      c.Bind<LocatorLoader>();
      c.Bind<AreaLoader>();
      if (atlasIndex) c.Bind<AtlasManager>();
    });
    loader = container->Resolve<AreaContentLoader>();
    loader->catalogue = Catalogue(std::move(records));
    loader->atlasIndex = std::move(atlasIndex);
    for (int n : templates) loader->templates.push_back(Assets::Find<Template>(fmt::format("Area{}", n)));
    areas = container->Resolve<AreaDataManager>();
    areaLoader = container->Resolve<AreaLoader>();
    ASSERT_TRUE(RunUntil([&] { return areas->IsReady(); }, 5));
  }

  void LoadAll() {
    bool done = false;
    engine::Run(lifetime, LoadThenMark(areaLoader, &done));
    ASSERT_TRUE(RunUntil([&] { return done; }, 5));
    Step();  // the areas start
  }
  static Routine LoadThenMark(Ref<AreaLoader> areaLoader, bool* done) {
    co_await areaLoader->LoadAllAreas();
    *done = true;
  }
  // Within a frame that has already spent more than the areas' slice.
  static Routine BusyThenLoad(Ref<AreaLoader> areaLoader, bool* done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    co_await areaLoader->LoadAllAreas();
    *done = true;
  }

  // As the café's start does.
  static Routine LookAndLoad(Ref<AreaLoader> areaLoader, bool* done) {
    co_await areaLoader->DecodeAreasAhead();
    co_await areaLoader->LoadAllAreas();
    *done = true;
  }

  // Within a frame that has already spent more than the looks' share.
  static Routine BusyThenDecodeAhead(Ref<AreaLoader> areaLoader, bool* done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    co_await areaLoader->DecodeAreasAhead();
    *done = true;
  }

  static Routine DecodeAheadThenMark(Ref<AreaLoader> areaLoader,
                                     std::vector<std::shared_ptr<const Texture>>* given, bool* done) {
    co_await areaLoader->DecodeAreasAhead(given);
    *done = true;
  }

  Ref<MapAreaComponent> AreaNo(int n) const {
    for (const auto& area : areaLoader->GetAllAreas()) {
      if (area->AreaNo == n) return area;
    }
    return nullptr;
  }
  static Color ColourOf(const Ref<MapAreaComponent>& area, std::string_view sprite) {
    return area->node->FindDeep(sprite)->Get<SpriteRenderer>()->color;
  }

  Ref<AreaContentLoader> loader;
  Ref<AreaDataManager> areas;
  Ref<AreaLoader> areaLoader;
};

TEST(AreaCatalogueTest, SortsByNumberAndFindsTheFirstOfANumberOrTemplateName) {
  AreaDataCollection catalogue;
  catalogue.areaList = {Record(3, "Terrace", "third"), Record(0, "Counter"), Record(1, "Terrace", "first")};
  catalogue.OnLoaded();
  std::vector<int> numbers;
  for (const AreaData& area : catalogue.areaList) numbers.push_back(area.areaNo);
  EXPECT_THAT(numbers, ElementsAre(0, 1, 3));
  EXPECT_EQ(catalogue.GetAreaByNo(2), nullptr);
  EXPECT_EQ(catalogue.GetAreaByTemplateName("Terrace")->name, "first");
  EXPECT_EQ(catalogue.GetAreaByTemplateName("terrace"), nullptr);
  EXPECT_EQ(catalogue.GetAreaByNo(0)->GetLocatorPath(), "Prefabs/RuntimeLocators/Counter_processed_Locators");
}

// The game's own sprites, named at any depth of an area's nodes, give their pictures to decode ahead, each
// once.
TEST_F(AreasTest, TheSpritesThatTheAreasNameHaveTheirPicturesDecodedAhead) {
  PackedContent::MountEverything();
  AddMarkup(R"(<Template name="Area7"><Node component="MapAreaComponent" AreaNo="7">
      <SpriteRenderer name="Cakes" sprite="cafe/nice/area0-cakes"/><SpriteRenderer name="Plain" plain="true"/>
      <Node name="Deep"><SpriteRenderer name="Grass" sprite="cafe/nice/area4-grass"/>
        <SpriteRenderer name="Again" sprite="cafe/nice/area0-cakes-empty"/></Node></Node></Template>)");
  Build({7}, {7});
  const auto pictureOf = [](std::string_view sprite) {
    return std::shared_ptr<const Texture>(Assets::Find<Sprite>(sprite)->texture);
  };
  ASSERT_NE(pictureOf("cafe/nice/area0-cakes"), nullptr);
  std::vector<std::shared_ptr<const Texture>> given;
  engine::Run(lifetime, areaLoader->DecodeAreasAhead(&given));
  EXPECT_THAT(given, ElementsAre(pictureOf("cafe/nice/area0-cakes"), pictureOf("cafe/nice/area4-grass")))
      << "where no time passes within a frame, all in the first";
}

// The visuals' pictures are the atlas manager's, which decodes each atlas as it loads: of what the areas'
// templates name, only the sprites that no visual asks the atlases for are decoded ahead. Decoded by name
// too, the pages were most often other copies than those the atlases load, and were decoded twice.
TEST_F(AreasTest, WithTheAtlasesManagedOnlyTheRenderersOwnPicturesAreDecodedAhead) {
  PackedContent::MountEverything();
  AddMarkup(R"(<Template name="Area11"><Node component="MapAreaComponent" AreaNo="1">
        <Node name="Floor" component="NonItemSpriteVisual" spritePaths="area1-floor">
          <SpriteRenderer sprite="cafe/nice/area1-floor"/></Node></Node></Template>
      <Template name="Area13"><Node component="MapAreaComponent" AreaNo="3">
        <Node name="Cakes" component="SpriteItemVisual" SpritePaths="area0-cakes">
          <Node name="Deep"><SpriteRenderer sprite="cafe/nice/area0-cakes"/></Node></Node>
        <Node name="Grass" component="NonItemSpriteVisual" spritePaths="area4-grass">
          <SpriteRenderer sprite="cafe/nice/area4-grass"/></Node>
        <SpriteRenderer name="Plain" sprite="cafe/nice/area2-floor"/></Node></Template>)");
  auto index = std::make_shared<AtlasIndexCollection>();
  for (const auto& [name, group] : {std::pair{"cafe/nice/area0", "Nice"},
                                    {"cafe/messy/area0", "Messy"},
                                    {"cafe/nice/area1", "Nice"},
                                    {"cafe/messy/area1", "Messy"},
                                    {"cafe/nice/area4", "Nice"}})
    index->AtlasIndexes.push_back({.AtlasName = name, .AtlasGroup = group, .BundleName = "map"});
  index->OnLoaded();
  Build({1, 3}, {11, 13}, index);
  std::vector<std::shared_ptr<const Texture>> given;
  bool done = false;
  engine::Run(lifetime, DecodeAheadThenMark(areaLoader, &given, &done));
  ASSERT_TRUE(RunUntil([&] { return done; }, 5));
  std::vector<std::string> pictures;
  for (const auto& picture : given) pictures.push_back(picture->name);
  EXPECT_THAT(pictures, ElementsAre(Assets::Find<Sprite>("cafe/nice/area2-floor")->texture->name))
      << "the floor, the cakes and the grass are the visuals'; the plain renderer keeps its sprite";
}

// Where frames are timed, a frame looks for the sprites that the areas name for as long as its share, one at
// least, and leaves the rest to the next: here the first look reads its picture for 3 ms, and the second
// comes in the frame after it, of which it is the first work, however long the frames before took.
TEST_F(AreasTest, AFrameLooksForTheAreasPicturesForItsShareAndLeavesTheRestToTheNext) {
  PackedContent::MountEverything();
  struct SlowSprites : AssetSource {
    std::shared_ptr<Asset> Find(std::string_view kind, std::string_view name) override {
      if (kind != TypeName<Sprite>() || !name.starts_with("slow/")) return nullptr;
      lookedIn.try_emplace(std::string(name), Time::FrameCount());
      if (name == "slow/first") std::this_thread::sleep_for(std::chrono::milliseconds(3));
      auto sprite = std::make_shared<Sprite>(
          *Assets::Find<Sprite>(name == "slow/first" ? "cafe/nice/area0-cakes" : "cafe/nice/area4-grass"));
      sprite->name = name;
      return sprite;
    }
    std::map<std::string, int> lookedIn;  // the frame of each one's first look
  };
  const auto slow = std::make_shared<SlowSprites>();
  Assets::Mount(slow);
  AddMarkup(R"(<Template name="Area7"><Node component="MapAreaComponent" AreaNo="7">
      <SpriteRenderer name="First" sprite="slow/first"/><SpriteRenderer name="Second" sprite="slow/second"/>
      </Node></Template>)");
  Build({7}, {7});
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  std::vector<std::shared_ptr<const Texture>> given;
  bool done = false;
  engine::Run(lifetime, DecodeAheadThenMark(areaLoader, &given, &done));
  for (int frame = 0; frame < 4 && !done; ++frame) Step();
  ASSERT_TRUE(done);
  EXPECT_EQ(given.size(), 2u);
  ASSERT_TRUE(slow->lookedIn.contains("slow/first") && slow->lookedIn.contains("slow/second"));
  EXPECT_EQ(slow->lookedIn["slow/second"], slow->lookedIn["slow/first"] + 1)
      << "the second look waits for the next frame";
}

// The areas' trees are gone through for the sprites they name a template a piece, in the looks' share too: a
// frame that is busy before them goes through one and leaves the rest to the next, which has room for all.
TEST_F(AreasTest, AFrameBusyBeforeTheLooksGoesThroughOneAreasTreeAndLeavesTheRestToTheNext) {
  Build({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  bool done = false;
  engine::Run(lifetime, BusyThenDecodeAhead(areaLoader, &done));
  EXPECT_FALSE(done) << "four trees wait for the next frame";
  Step();
  EXPECT_TRUE(done);
}

TEST_F(AreasTest, AMissingLocatorTemplateIsTriedAgainAndTheWarmUpFillsTheSameCache) {
  AreaData missing = Record(7, "Area7");
  EXPECT_EQ(missing.GetLocator(), nullptr);
  AddMarkup(
      R"(<Template name="Prefabs/RuntimeLocators/Area7_processed_Locators"><Node name="Late"/></Template>)");
  ASSERT_NE(missing.GetLocator(), nullptr) << "a miss is not kept";

  AreaData warmed = Record(1, "Area1");
  int called = 0;
  engine::Run(lifetime, warmed.LazyLoadTemplate([&] { ++called; }));
  EXPECT_EQ(called, 0) << "it waits its frame";
  Step();
  EXPECT_EQ(called, 1);
  EXPECT_EQ(warmed.GetLocator(), Assets::Find<Template>("Prefabs/RuntimeLocators/Area1_processed_Locators"));
}

TEST_F(AreasTest, WithoutAreaTemplatesTheManagerSaysSoAndIsReadyAllTheSame) {
  Build({0, 1}, {});
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre(testing::HasSubstr("Cannot load map area prefabs!")));
  EXPECT_THAT(areas->GetAreaTemplates(), IsEmpty());
  EXPECT_EQ(areas->GetAreaList().size(), 2u);
  LoadAll();
  EXPECT_THAT(areaLoader->GetAllAreas(), IsEmpty());
}

TEST_F(AreasTest, AreasAreBuiltInTheBundlesOrderBelowTheLoaderWithTheirLocators) {
  Build({0, 1, 2, 3, 4}, {3, 0, 1});
  LoadAll();
  std::vector<int> order;
  for (const auto& area : areaLoader->GetAllAreas()) {
    order.push_back(area->AreaNo);
    EXPECT_TRUE(area->node->IsWithin(*areaLoader->node));
  }
  EXPECT_THAT(order, ElementsAre(3, 0, 1));
  EXPECT_FLOAT_EQ(areaLoader->GetProgressTracker()->GetProgress(), 0.6f * 80 / 125) << "3 of 5 records";
  // Every record's locators are loaded, built or not.
  const Ref<LocatorLoader> locators = ProjectContext::Get()->Resolve<LocatorLoader>();
  EXPECT_EQ(locators->GetLocator(4, "Door4")->node->name, "Door4");
}

// Where frames are timed, as in a window, a frame builds one area, under the title too, where loading goes
// first: a frame that is busy already builds the first, and each frame after it one more. The drawing of each
// frame puts the pictures of what it built onto the sheets.
TEST_F(AreasTest, WhereFramesAreTimedAFrameBuildsOneArea) {
  Build({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
  Application::SetBackgroundLoadingPriority(ThreadPriority::High);
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  bool done = false;
  engine::Run(lifetime, BusyThenLoad(areaLoader, &done));
  EXPECT_EQ(areaLoader->GetAllAreas().size(), 1);
  for (std::size_t built = 2; built <= 5; ++built) {
    Step();
    EXPECT_EQ(areaLoader->GetAllAreas().size(), built);
  }
  EXPECT_TRUE(done);
}

// The looks for the areas' pictures count in the frame's one account too: the first area, of which nothing is
// known, is not built in the frame that they have taken, however little of it they took, but in the next.
TEST_F(AreasTest, TheFirstAreaIsBuiltInTheFrameAfterTheLooks) {
  PackedContent::MountEverything();
  AddMarkup(R"(<Template name="Area7"><Node component="MapAreaComponent" AreaNo="7">
        <SpriteRenderer name="Cakes" sprite="cafe/nice/area0-cakes"/></Node></Template>
      <Template name="Area8"><Node component="MapAreaComponent" AreaNo="8"/></Template>)");
  Build({7, 8}, {7, 8});
  Application::SetBackgroundLoadingPriority(ThreadPriority::High);
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  bool done = false;
  engine::Run(lifetime, LookAndLoad(areaLoader, &done));
  EXPECT_THAT(areaLoader->GetAllAreas(), IsEmpty()) << "the frame has looked for the cakes";
  Step();
  EXPECT_EQ(areaLoader->GetAllAreas().size(), 1);
  Step();
  EXPECT_TRUE(done);
}

TEST_F(AreasTest, ALockedAreaIsGreyUnlessAlwaysVisibleAndATaggedSpriteStaysWhite) {
  // The story has not begun: its active area is the first a player opens, area 1.
  Build({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
  LoadAll();
  const Color white{1, 1, 1, 1};
  for (int n : {0, 1, 2, 4}) EXPECT_EQ(ColourOf(AreaNo(n), "Chair"), white) << n;
  EXPECT_EQ(ColourOf(AreaNo(3), "Chair"), MapAreaComponent::TintColor);
  EXPECT_EQ(ColourOf(AreaNo(3), "Lamp"), white);
  EXPECT_EQ(AreaNo(3)->node->FindDeep("Chair")->Get<SpriteRenderer>()->look, Look::Grey) << "without colour";
  EXPECT_EQ(AreaNo(2)->node->FindDeep("Chair")->Get<SpriteRenderer>()->look, Look::Normal);
  EXPECT_TRUE(AreaNo(1)->IsUnlocked());
  EXPECT_FALSE(AreaNo(2)->IsUnlocked());
  EXPECT_TRUE(AreaNo(2)->IsAlwaysVisible());
  EXPECT_FALSE(AreaNo(3)->IsAlwaysVisible());
  EXPECT_TRUE(AreaNo(0)->IsCompleted());
  EXPECT_FALSE(AreaNo(1)->IsCompleted());
}

TEST_F(AreasTest, AsTheStoryMovesOnAnAreaIsUnlockedAndThenCompletedNeverBack) {
  Build({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
  LoadAll();
  const Ref<MapAreaComponent> lounge = AreaNo(3);
  lounge->OnActiveAreaChanged(3);
  EXPECT_TRUE(lounge->IsUnlocked());
  EXPECT_FALSE(lounge->IsCompleted());
  EXPECT_EQ(ColourOf(lounge, "Chair"), (Color{1, 1, 1, 1}));
  EXPECT_EQ(lounge->node->FindDeep("Chair")->Get<SpriteRenderer>()->look, Look::Normal);
  lounge->OnActiveAreaChanged(4);
  EXPECT_TRUE(lounge->IsCompleted());
  lounge->OnActiveAreaChanged(2);
  EXPECT_TRUE(lounge->IsUnlocked());
  EXPECT_TRUE(lounge->IsCompleted());
  // An area far ahead of the story stays as it was.
  AreaNo(4)->OnActiveAreaChanged(3);
  EXPECT_FALSE(AreaNo(4)->IsUnlocked());
}

TEST_F(AreasTest, ATimedTaskThatNamesNoItemOnTheMapIsLoggedAndPassedOver) {
  Build({0, 1}, {0, 1});
  LoadAll();
  for (const char* itemId : {"x7", "99", ""}) {
    Task timed;
    timed.Id = 5;
    timed.Type = 2;
    timed.TaskParameters = {{"Target", "3"}, {"ItemId", itemId}};
    ActiveTask task;
    task.TaskId = 5;
    task.TaskInfo = &timed;
    EXPECT_NO_THROW(areaLoader->TaskRefreshed(task));
    EXPECT_THAT(TakeLog(LogType::Error),
                ElementsAre(testing::HasSubstr(fmt::format("ItemId \"{}\"", itemId))));
  }
  Task other;
  other.Type = 1;
  other.TaskParameters = {{"ItemId", "x"}};
  ActiveTask task;
  task.TaskInfo = &other;
  areaLoader->TaskRefreshed(task);
  EXPECT_THAT(TakeLog(LogType::Error), IsEmpty()) << "only timed tasks have markers";
}

TEST_F(AreasTest, TheCafesGroundLeadsFromTheDoorToEveryAreaAndRoundWhatStandsThere) {
  PackedContent::MountEverything();
  const auto ground = Assets::Find<NavMeshData>("Cafe/Cafe");
  ASSERT_TRUE(ground);
  const Vec3 door{17.5f, 0, 19.2f};
  const struct {
    const char* where;
    Vec3 to;
  } cases[] = {{"the counter's stools", {4, 0, 15}},
               {"the window nook", {4.5f, 0, 4}},
               {"the lounge", {15, 0, 2.2f}},
               {"the fountain", {22.8f, 0, 16.2f}},
               {"behind the counter", {4, 0, 18.7f}}};
  for (const auto& [where, to] : cases) {
    const NavMeshPath path = ground->Mesh()->FindPath(door, to);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << where;
  }
  EXPECT_FALSE(ground->Mesh()->Nearest({4, 0, 17}, 0.1f)) << "nobody walks through the counter";
}

}  // namespace
