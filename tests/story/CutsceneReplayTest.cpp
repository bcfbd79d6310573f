#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "app/hud/HudDisplaySignal.h"
#include "characters/character/CharacterManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Application.h"
#include "engine/base/FrameTiming.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/FrameSlice.h"
#include "story/cutscenes/Cutscene.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/tasks/AfterCutsceneRewardGiver.h"
#include "story/tasks/NewDayPopup.h"
#include "tests/app/AppTest.h"
#include "tools/autoplay/AutoPlayer.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCamera.h"
#include "world/camera/IsometricCameraController.h"
#include "world/items/MapItemBase.h"
#include "world/items/MapItemSkinController.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/LocatorLoader.h"
#include "world/locators/MapLocator.h"
#include "world/skins/SkinInfoManager.h"

namespace quimbrell {
namespace {

// The café is not saved: at every start the history's cutscenes are replayed at once. What a cutscene leaves
// on the map when it is played must be what its replay rebuilds from nothing.
class CutsceneReplayTest : public AppTest {
 protected:
  void Start() {
    options.backend.overrides = R"({"starterSections":{"Common":{"l":5}}})";
    Boot();
    AddMarkup(R"(
      <CutsceneDataCollection name="ReplayCutscenes"><Cutscenes>
        <Cutscene id="1" name="fixup"><data>
          <C id="1" commandName="CompleteRepair"><parameters><entry key="ItemId" value="5"/></parameters></C>
          <C id="2" commandName="SetRepairIndex">
            <parameters><entry key="ItemId" value="9"/><entry key="Index" value="0"/></parameters></C>
          <C id="3" commandName="SetBase">
            <parameters><entry key="ItemId" value="15"/><entry key="Visible" value="False"/></parameters></C>
          <C id="4" commandName="CutsceneWait"><parameters><entry key="Duration" value="0.5"/></parameters></C>
          <C id="5" commandName="CompleteRepair"><parameters><entry key="ItemId" value="16"/></parameters></C>
        </data></Cutscene>
      </Cutscenes></CutsceneDataCollection>)");
    Get<CutsceneDataManager>()->SetCollection(
        engine::Assets::Find<CutsceneDataCollection>("ReplayCutscenes"));
    manager = engine::Container::Current()->Resolve<CutsceneManager>();
    areas = engine::Container::Current()->Resolve<AreaLoader>();
  }

  // A cutscene of these commands, in a collection of its own.
  std::shared_ptr<const CutsceneData> CutsceneOf(int id, std::string_view commands) {
    const std::string collection = fmt::format("Cutscenes{}", id);
    AddMarkup(fmt::format(R"(<CutsceneDataCollection name="{}"><Cutscenes>
      <Cutscene id="{}" name="test"><data>{}</data></Cutscene></Cutscenes></CutsceneDataCollection>)",
                          collection, id, commands));
    return engine::Assets::Find<CutsceneDataCollection>(collection)->GetCutsceneDataByName("test");
  }

  // Every item's shown parts and what they show.
  std::string Looks() const {
    std::string looks;
    for (const int id : {5, 9, 15, 16}) {
      const auto item = areas->GetItem(id);
      if (!item) return "item " + std::to_string(id) + " is not on the map";
      looks += fmt::format("{}:", id);
      for (const auto& renderer : item->node->GetAllInChildren<engine::SpriteRenderer>()) {
        if (!renderer->node->IsActive() || !renderer->sprite) continue;
        looks +=
            fmt::format(" {}={}/{:.2f}", renderer->node->name, renderer->sprite->name, renderer->color.a);
      }
      looks += "\n";
    }
    return looks;
  }

  // Within a frame that other work that can wait has taken past the replay's share.
  static engine::Routine BusyThenReplay(engine::Ref<AreaLoader> areas, bool* done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(9));
    engine::FrameSlice::Take(engine::FrameSlice::highReach);
    co_await areas->ReplayInSlices({"fixup"});
    *done = true;
  }

  engine::Ref<CutsceneManager> manager;
  engine::Ref<AreaLoader> areas;
};

TEST_F(CutsceneReplayTest, APlayedCutsceneAndItsReplayLeaveTheSameCafe) {
  Start();
  const std::string before = Looks();
  bool done = false;
  manager->PlayCutsceneByName("fixup").Then(lifetime, [&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  RunFor(3);  // the animated changes settle
  const std::string played = Looks();
  EXPECT_NE(played, before);

  Restart();
  Start();
  EXPECT_EQ(Looks(), before);
  CutsceneCommand::Factory::ProcessCommandData = false;
  const auto replay = manager->GetCutscene("fixup");
  CutsceneCommand::Factory::ProcessCommandData = true;
  replay->executionMode = ExecutionMode::Startup;
  EXPECT_TRUE(replay->Start().IsResolved());
  RunFor(3);
  EXPECT_EQ(Looks(), played);
}

// Both promotional playbacks change the items' looks as a play does: a promotion of the café shows it
// repaired.
TEST_F(CutsceneReplayTest, APromotionalPlaybackLeavesTheCafeAsAPlayDoes) {
  Start();
  bool done = false;
  manager->PlayCutsceneByName("fixup").Then(lifetime, [&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  RunFor(3);
  const std::string played = Looks();
  for (const ExecutionMode mode : {ExecutionMode::Promo, ExecutionMode::MapPromo}) {
    Restart();
    Start();
    const auto run = manager->GetCutscene("fixup");
    run->executionMode = mode;
    done = false;
    run->Start().Then(lifetime, [&] { done = true; });
    ASSERT_TRUE(RunUntil([&] { return done; })) << engine::EnumName(mode);
    RunFor(3);
    EXPECT_EQ(Looks(), played) << engine::EnumName(mode);
  }
}

// A promotional playback shows each item of a skin set in the look that the autoplay tool picks.
TEST_F(CutsceneReplayTest, APromotionalPlaybackShowsASkinSetInTheLookThatTheAutoplayPicks) {
  Start();
  const auto record = CutsceneOf(2, R"(
    <C id="1" commandName="StartSkinSetSelection"><parameters><entry key="SkinSetId" value="1"/></parameters></C>
  )");
  ASSERT_TRUE(record);
  const auto run = manager->GetCutsceneByData(record);
  run->executionMode = ExecutionMode::Promo;
  AutoPlayer::ItemIndex = 2;  // the second look
  bool done = false;
  run->Start().Then(lifetime, [&] { done = true; });
  const bool ended = RunUntil([&] { return done; }, 5);
  AutoPlayer::ItemIndex = 0;
  ASSERT_TRUE(ended);
  for (const int id : {1, 2, 3}) {
    const auto item = areas->GetItem(id);
    ASSERT_TRUE(item && item->VisualController() && item->VisualController()->SkinController) << id;
    EXPECT_EQ(item->VisualController()->SkinController->ActiveSkinIndex(), 1) << "item " << id;
  }
}

// A save from the days when the counter's first task coloured its left end alone holds a choice for that
// piece only. The set's replay keeps it and gives each other piece its first skin, kept for nothing: the
// pieces are skinned one by one, and a player who holds a piece changes that piece alone.
TEST_F(CutsceneReplayTest, AReplayedSetKeepsAChoiceMadeForOnePieceAndGivesTheOthersTheirFirstSkin) {
  Start();
  const auto skins = Get<SkinInfoManager>();
  skins->UnlockSkin(1, 2);
  skins->SetSkinSelected(1, 2);
  const int coins = Get<InventoryManager>()->GetValue(ScoreType::Coin);
  const auto record = CutsceneOf(6, R"(
    <C id="1" commandName="StartSkinSetSelection"><parameters><entry key="SkinSetId" value="1"/></parameters></C>
  )");
  ASSERT_TRUE(record);
  const auto replay = manager->GetCutsceneByData(record);
  replay->executionMode = ExecutionMode::Startup;
  EXPECT_TRUE(replay->Start().IsResolved());
  RunFor(1);
  const std::pair<int, int> expected[] = {{1, 2}, {2, 0}, {3, 0}};  // item, skin
  for (const auto& [id, skin] : expected) {
    const auto item = areas->GetItem(id);
    ASSERT_TRUE(item && item->VisualController() && item->VisualController()->SkinController) << id;
    EXPECT_EQ(item->VisualController()->SkinController->ActiveSkinIndex(), skin) << "item " << id;
    EXPECT_EQ(skins->GetSelectedSkin(id), skin) << "item " << id;
  }
  EXPECT_FALSE(skins->IsSkinUnlocked(2, 2));
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), coins);
}

// The map's promotional playback of a walk with the camera moves the camera alone, three units a second.
TEST_F(CutsceneReplayTest, TheMapsPromotionalWalkWithTheCameraMovesOnlyTheCamera) {
  Start();
  const auto record = CutsceneOf(4, R"(
    <C id="1" commandName="CharacterWalkToWithCamera"><parameters><entry key="CharacterName" value="Rez"/>
      <entry key="LocatorAreaId" value="0"/><entry key="LocatorName" value="Area0CounterFront"/></parameters></C>
  )");
  ASSERT_TRUE(record);
  const auto camera = engine::Container::Current()->Resolve<IsometricCameraController>();
  const auto target =
      engine::Container::Current()->Resolve<LocatorLoader>()->GetLocator(0, "Area0CounterFront");
  ASSERT_TRUE(camera && target);
  const engine::Vec3 goal = WorldToIsometricPoint(target->node->Position());
  camera->isometricCamera->node->SetPosition(goal + engine::Vec3(6, 0, 0));
  const auto run = manager->GetCutsceneByData(record);
  run->executionMode = ExecutionMode::MapPromo;
  bool done = false;
  run->Start().Then(lifetime, [&] { done = true; });
  bool followed = false;
  for (int tenth = 0; tenth < 18; ++tenth) {
    RunFor(0.1);
    followed = followed || camera->IsFollowing();
  }
  EXPECT_FALSE(done) << "six units take two seconds";
  ASSERT_TRUE(RunUntil([&] { return (followed = followed || camera->IsFollowing()), done; }, 0.5));
  EXPECT_FALSE(followed) << "the camera went after a walk";
  EXPECT_LT(glm::length(camera->isometricCamera->node->Position() - goal), 0.01f);
}

// Where frames are timed the replay shares the frame's one account with the other work that can wait: a
// frame that such work has taken past the replay's share replays nothing, and the next replays what fits.
TEST_F(CutsceneReplayTest, WhereFramesAreTimedAFrameTakenPastItsShareLeavesTheReplayToTheNext) {
  Start();
  const std::string before = Looks();
  engine::Application::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
  engine::CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { engine::CountWallTimeInFrames(false); }
  } untimed;
  bool done = false;
  engine::Run(lifetime, BusyThenReplay(areas, &done));
  EXPECT_FALSE(done) << "the frame was taken";
  Step();
  EXPECT_TRUE(done);
  RunFor(3);
  EXPECT_NE(Looks(), before);
}

// The coins leave the till a tenth of a second apart from a quarter second on; the first to land pays what
// the tasks left, the last ends the command. Meanwhile the HUD shows only its counters and takes no touches.
TEST_F(CutsceneReplayTest, CollectingTheEarningsPaysAsTheFirstCoinLandsAndEndsWithTheLast) {
  Start();
  const auto record = CutsceneOf(5, R"(<C id="1" commandName="CollectEarning"/>)");
  ASSERT_TRUE(record);
  engine::Ref<AfterCutsceneRewardGiver> giver = AfterCutsceneRewardGiver::Instance;
  if (!giver) giver = engine::Node::Create("Giver")->Add<AfterCutsceneRewardGiver>();
  const auto inventory = Get<InventoryManager>();
  const int coins = inventory->GetValue(ScoreType::Coin);
  giver->AddRewards({ExchangeData::Of(ScoreType::Coin, 120)});
  std::vector<std::string> hud;
  engine::Container::Current()->Signals().Subscribe<HudDisplaySignal>(
      lifetime, [&](const HudDisplaySignal& s) {
        hud.push_back(fmt::format("{} all:{} top:{} touch:{}", s.Key, s.ShowBottom.value_or(true),
                                  s.ShowTopLeft.value_or(false), !s.NoInteraction.value_or(false)));
      });

  bool done = false;
  manager->PlayCutsceneByData(record).Then(lifetime, [&] { done = true; });
  Step();
  EXPECT_THAT(hud, testing::IsSupersetOf({"Cutscene all:true top:true touch:true",
                                          "CollectEarnings all:false top:true touch:false"}));
  hud.clear();
  RunFor(0.8);  // the first coin, away at 0.25 s, flies 0.7 s
  EXPECT_TRUE(engine::Scenes::FindNode("CollectEarningTween"));
  EXPECT_EQ(inventory->GetValue(ScoreType::Coin), coins);
  ASSERT_TRUE(RunUntil([&] { return inventory->GetValue(ScoreType::Coin) == coins + 120; }, 0.3));
  EXPECT_FALSE(done);
  RunFor(0.35);  // the sixth coin, away at 0.75 s, lands at 1.45 s
  EXPECT_FALSE(done);
  ASSERT_TRUE(RunUntil([&] { return done; }, 0.3));
  EXPECT_THAT(hud, testing::IsSupersetOf({"Cutscene all:false top:false touch:true",
                                          "CollectEarnings all:true top:true touch:true"}));
  EXPECT_FALSE(engine::Scenes::FindNode("CollectEarningTween"));
}

// A day passes behind the café's picture, and the new-day card ends it; the camera comes back at the locator,
// turned as it was.
TEST_F(CutsceneReplayTest, ADayPassesBehindTheCafesPictureAndTheCameraComesBackTurnedAsItWas) {
  Start();
  const auto record = CutsceneOf(3, R"(
    <C id="1" commandName="ShowCafe"><parameters><entry key="TransitionDuration" value="0.2"/>
      <entry key="LocatorAreaId" value="0"/><entry key="LocatorName" value="Area0CounterFront"/></parameters></C>
  )");
  ASSERT_TRUE(record);
  const auto camera = engine::Camera::Main();
  ASSERT_TRUE(camera);
  const engine::Quat turned = camera->node->Rotation();
  ASSERT_LT(std::abs(turned.w), 0.999f) << "the café's camera looks down at the floor";
  bool done = false;
  manager->PlayCutsceneByData(record).Then(lifetime, [&] { done = true; });
  RunFor(0.3);  // black: the camera has gone to the picture
  EXPECT_GT(std::abs(camera->node->Rotation().w), 0.9999f);
  ASSERT_TRUE(RunUntil([&] { return popups->IsOpen<NewDayPopup>(); }, 5));
  EXPECT_FALSE(done);
  EXPECT_NEAR(std::abs(glm::dot(camera->node->Rotation(), turned)), 1, 1e-4);
  popups->GetActivePopup<NewDayPopup>()->Close();
  ASSERT_TRUE(RunUntil([&] { return done; }, 3));
}

// What the characters do at random between the story's cutscenes only decorates, and draws from the cosmetic
// source: which idle a character plays is drawn so, and a window draws that source otherwise than a run
// without one, so a random choice of theirs from the shared source gave a window's levels other boards.
TEST_F(CutsceneReplayTest, TheCharactersRandomChoicesLeaveTheSharedSourceAsItWas) {
  Start();
  const auto record = CutsceneOf(6, R"(
    <C id="1" commandName="CharacterRandomWalkTo"><parameters><entry key="CharacterName" value="Rez"/>
      <entry key="LocatorAreaIds" value="0, 0"/><entry key="LocatorNames" value="Area0CounterFront, Area0Menu"/>
    </parameters></C>
    <C id="2" commandName="CharacterRandomPlayAnimation"><parameters><entry key="CharacterName" value="Rez"/>
      <entry key="AnimationNames" value="DiningHall, Clap"/><entry key="Durations" value="1, 1"/></parameters></C>
    <C id="3" commandName="CharacterRandomSpeech">
      <parameters><entry key="BubbleNames" value="rez_click_coffee, rez_click_busy"/></parameters></C>
  )");
  ASSERT_TRUE(record);
  ASSERT_TRUE(engine::Container::Current()->Resolve<CharacterManager>()->CreateOrGetCharacter("Rez"));
  // Built and started within this call, so that nothing else in the café draws meanwhile.
  engine::Random::Seed(7);
  const auto run = manager->GetCutsceneByData(record);
  (void)run->Start();
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), engine::RandomSource(7).Range(0, 1 << 30));
}

}  // namespace
}  // namespace quimbrell
