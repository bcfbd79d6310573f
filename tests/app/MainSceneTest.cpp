#include <fcntl.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "app/QuitHelper.h"
#include "app/hud/HudDisplaySignal.h"
#include "app/loading/LoadingAnimation.h"
#include "app/loading/LoadingManager.h"
#include "app/mainscene/StartChecks.h"
#include "app/notifications/NotificationManager.h"
#include "app/notifications/NotifyMePopup.h"
#include "characters/catalogue/CharacterInfoManager.h"
#include "characters/wildlife/WildlifeAI.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/InfoPopup.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/lives/LifeManager.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/rewards/RewardsArea.h"
#include "economy/unlocks/UnlockManager.h"
#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/animation/Tween.h"
#include "engine/base/FrameTiming.h"
#include "engine/content/PackedContent.h"
#include "engine/content/TextAsset.h"
#include "engine/render/Device.h"
#include "engine/render/Picture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/storage/File.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "host/DesktopNotifications.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/streak/StreakEventArea.h"
#include "match3/model/board/BoardManager.h"
#include "session/MockScoreManager.h"
#include "social/lives/LivesPopup.h"
#include "story/cutscenes/CutsceneData.h"
#include "story/cutscenes/CutsceneManager.h"
#include "story/tasks/TasksPopup.h"
#include "tests/app/AppTest.h"
#include "world/items/ItemDataManager.h"
#include "world/skins/SkinSelectionHelper.h"

namespace {

using namespace quimbrell;
using drive::CanTap;
using drive::Find;
using drive::TextOf;
using engine::Scenes;
using testing::ElementsAre;
using testing::Key;

class MainSceneTest : public AppTest {
 protected:
  void Fire(const HudDisplaySignal& signal) {
    Signals()->Fire(signal);
    RunFor(0.6);
  }

  // Behind the curtain, the main scene starts over.
  void ComeBackAtLevel(int level) {
    Get<MockScoreManager>()->SetLevelCheat(level);
    Get<LoadingManager>()->LoadMainScene();
    ASSERT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }, loadingSeconds));
    RunFor(0.5);
  }

  // Stops with the curtain shut, in a scene that never says that it is ready.
  void EnterEmptyLevel() {
    AddMarkup(
        R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"><RectTransform name="PopupContainer"/></Canvas></Scene>)");
    Get<LoadingManager>()->LoadMatch3Scene();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Match3; }, loadingSeconds));
  }

  // The frames that the action took, timed by the wall clock as a window's are.
  engine::FrameRecorder::Summary TimedFrames(const std::function<void()>& action) {
    engine::CountWallTimeInFrames(true);
    const struct Untimed {
      ~Untimed() { engine::CountWallTimeInFrames(false); }
    } untimed;
    // However long a busy machine takes: each of its frames does less of the loading, which then takes more
    // of them than the stepped clock's seconds allow on an idle one.
    const struct Patient {
      double& seconds;
      double was;
      ~Patient() { seconds = was; }
    } patient{loadingSeconds, std::exchange(loadingSeconds, 24 * 3600)};
    engine::FrameRecorder::Start(100000);
    action();
    engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
    engine::FrameRecorder::Stop();
    return summary;
  }

  // How long on the stepped clock a scene's load may take.
  double loadingSeconds = 30;
};

TEST_F(MainSceneTest, AnAreaOfTheHudShowsWhileNoKeyHidesIt) {
  Boot();
  Fire(HudDisplaySignal::CreateHideAll("A"));
  Fire(HudDisplaySignal::CreateHideAll("A"));
  Fire({.Key = "B", .ShowBottom = false});
  EXPECT_FALSE(CanTap("SettingsButton"));

  Fire(HudDisplaySignal::CreateShowAll("A"));
  EXPECT_TRUE(CanTap("SettingsButton"));
  EXPECT_FALSE(CanTap("Hud/PlayButton"));
  Fire(HudDisplaySignal::CreateShowAll("B"));
  EXPECT_TRUE(CanTap("Hud/PlayButton"));

  Fire({.Key = "Bank", .NoInteraction = true, .CoinOnly = true, .BringHudFront = true});
  EXPECT_FALSE(Find("LifeButton"));
  EXPECT_TRUE(Find("CoinButton"));
  EXPECT_FALSE(CanTap("CoinButton"));
  EXPECT_GT(Find("Hud")->SiblingIndex(), Find("PopupContainer")->SiblingIndex());
}

// A character of the catalogue whose id is not a number has no idle, and the rest of the café's life starts.
TEST_F(MainSceneTest, ACharacterIdThatIsNoNumberLeavesTheCafesLifeStarting) {
  Boot();
  // The catalogue is the game's own for the run: its second character is given an id that is none, until the
  // end of the test.
  auto& characters = const_cast<std::vector<CharacterInfo>&>(Get<CharacterInfoManager>()->GetCharacters());
  ASSERT_GE(characters.size(), 2u);
  const struct Restored {
    std::string& id;
    std::string was;
    ~Restored() { id = was; }
  } restored{characters[1].Id, characters[1].Id};
  characters[1].Id = "Mira";
  Get<CharacterInfoManager>()->AddTaskUnlockedCharacter("Mira", false);
  ComeBackAtLevel(2);
  EXPECT_TRUE(Scenes::FindFirst<ButterflyAI>()) << "the café's life started to its end";
  EXPECT_THAT(TakeLog(engine::LogType::Exception), testing::IsEmpty());
}

// An opening cutscene that this build cannot play, as one of a bundle made for another version, is logged,
// and the café opens without it at level 1: the HUD shows, and the popup queue is no longer held.
TEST_F(MainSceneTest, AnOpeningCutsceneThatCannotBeBuiltLeavesTheCafeOpening) {
  Boot();
  // The catalogue is the game's own for the run: the opening cutscene is given a command that no code runs,
  // until the end of the test.
  const auto record = std::const_pointer_cast<CutsceneData>(
      Get<CutsceneDataManager>()->GetCollection()->GetCutsceneDataByName(StartChecks::FirstCutscene));
  ASSERT_TRUE(record);
  const struct Restored {
    std::shared_ptr<CutsceneData> record;
    ~Restored() { record->data.pop_back(); }
  } restored{record};
  record->data.push_back(std::make_shared<CutsceneCommandData>());
  record->data.back()->id = 9999;
  record->data.back()->commandName = "NoSuchCommand";

  ComeBackAtLevel(1);
  EXPECT_THAT(TakeLog(engine::LogType::Exception), ElementsAre(testing::HasSubstr("NoSuchCommand")));
  EXPECT_TRUE(RunUntil([] { return CanTap("Hud/PlayButton"); }, 5));
  popups->Queue<InfoPopup>();
  EXPECT_TRUE(popups->IsOpen<InfoPopup>());
}

TEST_F(MainSceneTest, WhileASkinIsChosenOnlyTheCountersShowAndTheHudTakesNoTouch) {
  Boot();
  Signals()->Fire(SkinSelectionSignal{.IsInSelectionMode = true});
  EXPECT_TRUE(Find("CoinButton"));
  EXPECT_FALSE(CanTap("CoinButton"));
  EXPECT_FALSE(CanTap("Hud/PlayButton"));

  Signals()->Fire(SkinSelectionSignal{.IsInSelectionMode = false});
  EXPECT_TRUE(CanTap("CoinButton"));
  EXPECT_TRUE(CanTap("Hud/PlayButton"));
}

// What the HUD asks of itself for a cutscene or a skin's choice, the others that follow its changes hear.
TEST_F(MainSceneTest, TheHudsOwnRequestsGoOnTheBus) {
  Boot();
  std::vector<std::string> heard;
  Signals()->Subscribe<HudDisplaySignal>(
      lifetime, [&](const HudDisplaySignal& signal) { heard.push_back(signal.Key); });
  engine::Container::Current()->Signals().Fire(CutsceneSignal{.IsStarted = true});  // the café's own bus
  RunFor(0.6);
  EXPECT_FALSE(CanTap("Hud/PlayButton"));  // and the HUD itself heeds them
  Signals()->Fire(SkinSelectionSignal{.IsInSelectionMode = true});
  EXPECT_THAT(heard, ElementsAre("Cutscene", "OnSkinSelection"));
}

// Held from the start, stars enough for a task light the tasks button's alert as the HUD shows, though the
// story's quests are read after it starts. Then it follows the stars, and the lives: 6 stars, or 3 without a
// life, with a task to do.
// The café's container is its own: its managers end with it and come back new, and the project's item
// catalogue stays beside the café's.
TEST_F(MainSceneTest, TheCafesOwnManagersEndWithItAndComeBackNew) {
  Boot();
  const auto cafe = [] { return Find("Hud")->GetContainer(); };
  const engine::Ref<CutsceneManager> cutscenes = cafe()->Resolve<CutsceneManager>();
  const engine::Ref<ItemDataManager> items = cafe()->Resolve<ItemDataManager>();
  const engine::Ref<ItemDataManager> projectItems = Get<ItemDataManager>();
  EXPECT_NE(items.Get(), projectItems.Get());
  EXPECT_ANY_THROW(Get<CutsceneManager>());

  ComeBackAtLevel(2);
  EXPECT_FALSE(cutscenes);
  EXPECT_FALSE(items);
  EXPECT_TRUE(projectItems);
  EXPECT_TRUE(cafe()->Resolve<CutsceneManager>());
  EXPECT_TRUE(cafe()->Resolve<ItemDataManager>());
}

TEST_F(MainSceneTest, TheTasksButtonsAlertFollowsTheStarsFromTheStart) {
  options.backend.overrides = R"({"starterSections":{"Inventory":{"sc":{"1":1000,"2":8}}}})";
  Boot();
  RunFor(0.5);
  EXPECT_TRUE(Find("TasksButton/Alert")) << "8 stars";
  const auto stars = [&](int change) {
    ASSERT_TRUE(Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::Star, change), 0));
  };
  stars(-2);
  EXPECT_TRUE(Find("TasksButton/Alert")) << "6 stars";
  stars(-1);
  EXPECT_FALSE(Find("TasksButton/Alert")) << "5 stars, with lives";
  Get<LifeManager>()->SpendLife(5, 0);
  stars(-2);
  EXPECT_TRUE(Find("TasksButton/Alert")) << "3 stars, no life";
  stars(-1);
  EXPECT_FALSE(Find("TasksButton/Alert")) << "2 stars, no life";
}

// The tasks popup waits in the café, built ahead and asleep, and the tap on the tasks button wakes that one
// rather than building its own in the tap's frame; once it has gone, the next is built ahead.
TEST_F(MainSceneTest, TheTasksButtonWakesATasksPopupBuiltAhead) {
  Boot();
  RunFor(0.5);
  const std::string name(engine::TypeName<TasksPopup>());
  ASSERT_TRUE(popups->IsBuiltAhead(name));
  const engine::Ref<engine::Node> ahead = popups->BuildAhead(name)->node;
  EXPECT_FALSE(ahead->IsActive());
  EXPECT_FALSE(popups->IsAnyPopupOpen());
  Find("TasksButton")->Get<engine::Button>()->onClick.Fire();
  ASSERT_TRUE(popups->IsOpen<TasksPopup>());
  EXPECT_EQ(popups->CurrentPopup()->node, ahead.Get());
  EXPECT_TRUE(ahead->IsActive());
  EXPECT_FALSE(popups->IsBuiltAhead(name)) << "none other while it is open";
  RunFor(1);
  popups->Hide<TasksPopup>();
  ASSERT_TRUE(RunUntil([&] { return !popups->IsAnyPopupOpen(); }));
  RunFor(0.5);
  EXPECT_TRUE(popups->IsBuiltAhead(name)) << "the next";
}

TEST_F(MainSceneTest, TheCountersFollowTheInventory) {
  Boot();
  Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::Coin, 100), 0);
  RunFor(0.3);
  EXPECT_THAT(std::stoi(TextOf("Coin")), testing::AllOf(testing::Gt(1000), testing::Lt(1100)));
  Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::Coin, -30), 0);
  EXPECT_EQ(TextOf("Coin"), "1070");

  Get<LifeManager>()->SpendLife(1, 0);
  RunFor(1.2);
  EXPECT_EQ(TextOf("Life"), "4");
  EXPECT_THAT(TextOf("Time"), testing::StartsWith("29:5"));
  Away(1800);
  RunFor(1);
  EXPECT_EQ(TextOf("Life"), "5");
  EXPECT_EQ(TextOf("Time"), "已满");
}

TEST_F(MainSceneTest, ARewardFliesToItsCounterWhichPulses) {
  Boot();
  const auto area = engine::Instantiate<RewardsArea>("RewardsArea", Find("MainCanvas"));
  const std::pair<ExchangeData, const char*> cases[] = {
      {ExchangeData::Of(ScoreType::Coin, 50), "CoinScoreBar"},
      {ExchangeData::Of(ScoreType::Star, 1), "StarScoreBar"},
      {ExchangeData::Of(UnlimitedType::Life, 600), "LifeScoreBar"},
      {ExchangeData::Of(BoosterType::Hammer, 1), "Hud/PlayButton"},
  };
  for (const auto& [reward, name] : cases) {
    SCOPED_TRACE(name);
    area->Init({reward}, 0);
    area->PlayEndAnimation();
    RunFor(1.37);
    const auto counter = Find(name);
    ASSERT_TRUE(counter);
    const engine::Vec3 landed = Find("RewardsAreaItemLargeTween")->Position();
    EXPECT_LT(glm::length(engine::Vec2(counter->Parent()->ToLocal(landed) - counter->localPosition)), 5);
    EXPECT_GT(counter->localScale.x, 1.05f);
    RunFor(1);
  }
}

TEST_F(MainSceneTest, ThePlayButtonShowsTheUnlimitedBoosterThatEndsFirst) {
  Boot();
  const auto icon = [] { return Find("boosterIcon")->Get<engine::Image>()->GetSprite()->name; };
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::Rainbow, 20, 0);
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::DoublePlanes, 10, 0);
  EXPECT_THAT(icon(), testing::EndsWith("planes"));
  RunFor(12);
  EXPECT_THAT(icon(), testing::EndsWith("rainbow"));
  RunFor(10);
  EXPECT_FALSE(Find("boosterIcon"));
}

// While a streak event runs, its flames stand on the Play button in the unlimited boosters' place.
TEST_F(MainSceneTest, DuringAStreakEventThePlayButtonShowsTheStreakInsteadOfTheUnlimitedBooster) {
  Boot();
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::Rainbow, 600, 0);
  ASSERT_TRUE(Find("boosterIcon"));
  const auto events = Get<WeeklyEventManager>();
  WeeklyEventInfo* info = events->EditEventInfo(events->GetEventId(WeeklyEventType::StreakEvent));
  ASSERT_TRUE(info);
  const auto streakEvent = [&](bool open) {
    info->startDay = 0;
    info->endDay = 6;
    info->startHour = 0;
    info->endHour = 23;
    info->minLevel = open ? 0 : std::numeric_limits<int>::max();
    events->ResetEvent(info->id);
    Signals()->Fire(StreakPlayRefreshSignal{});
    RunFor(0.6);
  };
  const auto lit = [] {
    std::string flames;
    for (int n = 1; n <= 4; ++n) flames += Find(fmt::format("Flame{}", n)) ? '*' : '.';
    return flames;
  };
  streakEvent(true);
  ASSERT_TRUE(events->IsEventActive(WeeklyEventType::StreakEvent));
  EXPECT_FALSE(Find("boosterIcon"));
  ASSERT_TRUE(Find("Hud/PlayButton/PlayButtonStreakOverlay"));
  EXPECT_EQ(lit(), "....");

  ASSERT_TRUE(Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::Streak, 2), 0));
  Signals()->Fire(StreakPlayRefreshSignal{});
  RunFor(0.6);
  EXPECT_EQ(lit(), "**..");
  Get<UnlimitedTypeManager>()->Activate(UnlimitedType::DoublePlanes, 300, 0);
  RunFor(0.2);
  EXPECT_FALSE(Find("boosterIcon")) << "a booster started during the event stays under the flames";

  streakEvent(false);
  EXPECT_FALSE(Find("Hud/PlayButton/PlayButtonStreakOverlay"));
  EXPECT_TRUE(Find("boosterIcon"));
}

// A block as large as a decoded picture goes back to the system as soon as it is freed, whatever went before
// it, rather than wait in the allocator's heap for the trim of the next scene switch. The heap first serves
// it from a free piece that earlier work left there, as a renderer's thread leaves them, which holds nothing
// more once the block is freed: those are taken aside until the block must come from new memory, and that
// must be a mapping of its own.
TEST_F(MainSceneTest, ALargeBlockGoesBackToTheSystemAsSoonAsItIsFreed) {
  if (__has_feature(address_sanitizer)) GTEST_SKIP() << "The sanitizer brings an allocator of its own.";
  Boot();
  for (const size_t size : {size_t(8) << 20, size_t(4) << 20}) {
    std::vector<std::unique_ptr<void, decltype(&std::free)>> takenAside;
    const size_t freePieces = mallinfo2().fordblks / size;  // at most, of that size
    for (bool isMapped = false; !isMapped;) {
      const size_t mapped = mallinfo2().hblkhd;
      void* const block = std::malloc(size);
      ASSERT_NE(block, nullptr);
      isMapped = mallinfo2().hblkhd >= mapped + size;
      if (!isMapped) {
        takenAside.emplace_back(block, &std::free);
        ASSERT_LE(takenAside.size(), freePieces) << size << " bytes in the heap, grown for them";
        continue;
      }
      std::memset(block, 1, size);
      std::free(block);
      EXPECT_EQ(mallinfo2().hblkhd, mapped) << size;
    }
  }
}

TEST_F(MainSceneTest, ASwitchHoldsQueuedPopupsAndEndsWhenTheNewSceneIsReady) {
  Boot();
  const auto loading = Get<LoadingManager>();
  EXPECT_EQ(loading->PreviousScene, "Default");
  Scenes::ActiveChanged().Subscribe(lifetime, [&](const std::string&, const std::string& next) {
    if (next != SceneNames::Loading) return;
    popups->Queue<InfoPopup>();
    loading->LoadMainScene();
    EXPECT_FALSE(popups->IsAnyPopupOpen());
  });
  EnterEmptyLevel();
  RunFor(5);
  EXPECT_TRUE(Find("InfoPopup"));
  EXPECT_FALSE(Scenes::Find(SceneNames::Main));
  EXPECT_EQ(loading->PreviousScene, SceneNames::Main);
  EXPECT_TRUE(loading->IsLoading());
  EXPECT_FALSE(Find("Logo"));
  EXPECT_NE(TextOf("TipText"), "");

  int finished = 0;
  Signals()->Subscribe<LoadingSceneAnimationFinishedSignal>(lifetime, [&] { ++finished; });
  Signals()->Fire<SceneReadySignal>();
  RunFor(1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(loading->IsLoading());
  EXPECT_FALSE(Scenes::Find(SceneNames::Loading));
}

// Loading goes first exactly while the curtain covers the screen and the scene that it goes to is not there
// yet: from the curtain's closing to the new scene's load, and neither while the curtain closes nor while the
// new scene starts behind it.
TEST_F(MainSceneTest, LoadingGoesFirstWhileTheCurtainCoversASwitch) {
  Boot();
  EXPECT_EQ(engine::Application::BackgroundLoadingPriority(), engine::ThreadPriority::BelowNormal);
  int covered = 0;
  const auto follow = [&] {
    const auto curtain = Scenes::FindFirst<LoadingAnimation>();
    const bool isCovered = curtain && curtain->Closed() && Scenes::Active().Name() != SceneNames::Match3;
    covered += isCovered;
    EXPECT_EQ(engine::Application::BackgroundLoadingPriority(),
              isCovered ? engine::ThreadPriority::High : engine::ThreadPriority::BelowNormal)
        << "in frame " << engine::Time::FrameCount();
    return Scenes::Active().Name() == SceneNames::Match3;
  };
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  Get<LoadingManager>()->LoadMatch3Scene();
  ASSERT_TRUE(RunUntil(follow));
  EXPECT_GT(covered, 0);
  Signals()->Fire<SceneReadySignal>();
  EXPECT_TRUE(RunUntil([&] { return follow(), !Get<LoadingManager>()->IsLoading(); }));
}

// The scene that a switch leaves is taken as going beneath the curtain from its closing until the scene is
// gone, and no longer once the new scene builds behind it: the café's frames behind the curtain before a
// level drew it into the copy that the frames start from, up to 2.2 million pixels a frame, for frames that
// never showed it again.
TEST_F(MainSceneTest, TheSceneThatASwitchLeavesIsGoingBeneathTheCurtainUntilItIsGone) {
  Boot();
  EXPECT_FALSE(engine::Screen::IsGoingBeneathCover());
  bool wasGoing = false;
  const auto follow = [&] {
    const bool isLeft = bool(Scenes::Find(SceneNames::Main));
    const bool isGoing = engine::Screen::IsGoingBeneathCover();
    wasGoing |= isGoing;
    EXPECT_TRUE(isLeft || !isGoing) << "in frame " << engine::Time::FrameCount();
    return Scenes::Active().Name() == SceneNames::Match3;
  };
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  Get<LoadingManager>()->LoadMatch3Scene();
  ASSERT_TRUE(RunUntil(follow));
  EXPECT_TRUE(wasGoing);
  EXPECT_FALSE(engine::Screen::IsGoingBeneathCover());
  Signals()->Fire<SceneReadySignal>();
  EXPECT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }));
  EXPECT_FALSE(engine::Screen::IsGoingBeneathCover());
}

// What the new scene shows, such as the level that a win has reached, must outlive a kill. The writer is held
// on a draft that is a pipe, which it cannot open until something reads from it; on the stepped clock the
// frame that would lift the curtain waits for it.
TEST_F(MainSceneTest, TheCurtainLiftsOnlyOnceWhatTheSwitchHandedToTheDiskIsThere) {
  Boot();
  const std::string draft = (engine::Profile::Folder() / "held.tmp").string();
  ASSERT_EQ(mkfifo(draft.c_str(), 0600), 0);
  engine::File::WriteInBackground(engine::Profile::Folder() / "held", "x");
  EnterEmptyLevel();
  std::atomic<bool> isReleased = false;
  std::optional<bool> wasReleasedWhenLifted;
  Signals()->Subscribe<LoadingSceneAnimationFinishedSignal>(
      lifetime, [&] { wasReleasedWhenLifted = isReleased.load(); });
  std::jthread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    isReleased = true;
    const int pipe = open(draft.c_str(), O_RDONLY);
    std::array<char, 8> taken;
    while (read(pipe, taken.data(), taken.size()) > 0) {
    }
    close(pipe);
  });
  Signals()->Fire<SceneReadySignal>();
  EXPECT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }));
  EXPECT_EQ(wasReleasedWhenLifted, true);
  TakeLog(engine::LogType::Error);  // a pipe takes no flush
}

// A restart prompt can be answered at any moment of a switch: what the switch had still to do is not done.
TEST_F(MainSceneTest, ARestartDuringASwitchStartsOverWithoutFinishingTheSwitch) {
  const std::pair<std::string_view, std::function<bool()>> moments[] = {
      {"the curtain has just closed, and the café's unload is asked",
       [] {
         const auto curtain = Scenes::FindFirst<LoadingAnimation>();
         return curtain && curtain->Closed();
       }},
      {"the café is gone, and the level is built ahead",
       [] { return Scenes::Find(SceneNames::Loading) && !Scenes::Find(SceneNames::Main); }},
  };
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  Boot();
  for (const auto& [moment, isThere] : moments) {
    SCOPED_TRACE(moment);
    Get<LoadingManager>()->LoadMatch3Scene();
    ASSERT_TRUE(RunUntil(isThere));
    QuitHelper::RestartGame("Test");
    Boot();
    RunFor(3);
    EXPECT_EQ(engine::Application::BackgroundLoadingPriority(), engine::ThreadPriority::BelowNormal)
        << "the switch that went left nothing behind";
    EXPECT_EQ(Scenes::Active().Name(), SceneNames::Main);
    EXPECT_FALSE(Scenes::Find(SceneNames::Match3) || Scenes::Find(SceneNames::Loading));
    EXPECT_FALSE(Get<LoadingManager>()->IsLoading());
    EXPECT_EQ(Get<LoadingManager>()->PreviousScene, LoadingManager::NoPreviousScene);
    EXPECT_THAT(TakeLog(engine::LogType::Exception), testing::IsEmpty());
  }
}

// A level's step that waits on a tween is held by a component that lasts until the end of the frame.
TEST_F(MainSceneTest, ARestartTakesDownOpenPopupsAsClosedAndEndsTheOldScenesTweens) {
  Boot();
  popups->Show<InfoPopup>();
  engine::Lifetime step;
  bool isCalledBack = false;
  engine::tween::DelayedCall(step, 0.5f, [&] { isCalledBack = true; });
  QuitHelper::RestartGame("Test");
  Boot();
  RunFor(1);
  EXPECT_FALSE(isCalledBack);
  EXPECT_THAT(TakeLog(engine::LogType::Error),
              testing::Not(testing::Contains(testing::HasSubstr("directly"))));
}

// A lost connection may offer its restart at any moment, the frames of a switch included.
TEST_F(MainSceneTest, APopupShownDuringASwitchClosesWithTheSceneThatGoes) {
  const std::pair<std::string_view, std::function<bool()>> moments[] = {
      {"the curtain has come", [] { return static_cast<bool>(Scenes::Find(SceneNames::Loading)); }},
      {"the curtain has just closed, and the café's unload is asked",
       [] {
         const auto curtain = Scenes::FindFirst<LoadingAnimation>();
         return curtain && curtain->Closed();
       }},
  };
  AddMarkup(
      R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"><RectTransform name="PopupContainer"/></Canvas></Scene>)");
  Boot();
  for (const auto& [moment, isThere] : moments) {
    SCOPED_TRACE(moment);
    popups->Show<InfoPopup>();  // left open by mistake
    Get<LoadingManager>()->LoadMatch3Scene();
    ASSERT_TRUE(RunUntil(isThere));
    popups->Show<ConfirmationPopup>();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Match3; }));
    EXPECT_FALSE(popups->IsAnyPopupOpen());
    EXPECT_THAT(TakeLog(engine::LogType::Error),
                ElementsAre(testing::StartsWith("InfoPopup was destroyed directly")));
    QuitHelper::RestartGame("Test");
    Boot();
  }
}

TEST_F(MainSceneTest, ASwitchReleasesTheAssetsThatNothingHoldsAnyMoreAndKeepsTheOthers) {
  Boot();
  const std::weak_ptr<engine::TextAsset> unheld = engine::Assets::Find<engine::TextAsset>("BuildMetaInfo");
  const auto held = engine::Assets::Find<engine::TextAsset>("DevelopmentNimbConfig");
  ASSERT_FALSE(unheld.expired());
  EnterEmptyLevel();
  EXPECT_TRUE(unheld.expired());
  EXPECT_EQ(engine::Assets::Find<engine::TextAsset>("DevelopmentNimbConfig"), held);
  EXPECT_TRUE(engine::Assets::Find<engine::TextAsset>("BuildMetaInfo"));  // read again when asked for
}

// Behind the curtain, the old scene's destruction, the letting go of its assets, the new scene's reading
// ahead and the memory given back each take frames of their own: the first two and the last held one frame 23
// ms.
TEST_F(MainSceneTest, ASwitchLetsGoOfTheOldSceneInFramesOfTheirOwn) {
  Boot();
  engine::FrameRecorder::Start(100000);
  EnterEmptyLevel();
  const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();
  // The frames that ran it, in order.
  const auto framesOf = [&](std::string_view stretch) {
    std::vector<int> frames;
    for (const engine::FrameRecorder::Frame& frame : summary.longest) {
      if (std::ranges::count(frame.stretches, stretch, &engine::FrameRecorder::Stretch::name) > 0)
        frames.push_back(frame.number);
    }
    std::ranges::sort(frames);
    return frames;
  };
  const std::vector<int> unload = framesOf("unload MainScene");
  const std::vector<int> readAhead = framesOf("read ahead");
  ASSERT_EQ(unload.size(), 1);
  ASSERT_THAT(readAhead, testing::Not(testing::IsEmpty()));
  EXPECT_THAT(framesOf("let go of assets"), ElementsAre(unload[0] + 1));
  EXPECT_GT(readAhead.front(), unload[0] + 1);
  const std::vector<int> memoryGiven = framesOf("give memory back");
  ASSERT_EQ(memoryGiven.size(), 1);
  EXPECT_GT(memoryGiven[0], readAhead.back());
  EXPECT_THAT(framesOf("load Match3Scene"), ElementsAre(testing::Gt(memoryGiven[0])));
}

// The café's many pictures, once it has gone, are let go on the decoder's thread, which gives their memory
// back to the system meanwhile: the read ahead, whose finds map and first touch memory, waits for that.
TEST_F(MainSceneTest, TheReadAheadWaitsForTheDecodesThatWentToBeLetGo) {
  Boot();
  engine::Device::Current();  // the display's driver, chosen
  engine::Device window("", {64, 64}, 0);
  std::vector<std::shared_ptr<const engine::Texture>> pictures;
  for (int i = 0; i < 6; ++i)
    pictures.push_back(std::make_shared<const engine::Texture>(engine::Picture(2100, 2100).EncodePng()));
  engine::Texture::DecodeAhead(pictures);
  ASSERT_TRUE(RunUntil([] { return !engine::Texture::IsDecodingAhead(); }, 24 * 3600));
  engine::Lifetime lifetime;
  engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] { window.BeginFrame({64, 64}); });
  // They go with the café, and are let go from the end of its frame.
  std::optional<int> unload;
  Scenes::Unloaded().Subscribe(lifetime, [&](const std::string& name) {
    if (name != SceneNames::Main) return;
    pictures.clear();
    unload = engine::Time::FrameCount();
  });
  // The frames in which it went on as their routines began, and when each began.
  const auto start = std::chrono::steady_clock::now();
  engine::Loop::On(engine::Phase::Tick).Subscribe(lifetime, [&] {
    engine::FrameRecorder::Count(
        "began, in microseconds",
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
            .count());
    if (engine::Texture::IsLettingGo()) engine::FrameRecorder::Note("letting go");
  });
  engine::FrameRecorder::Start(100000);
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  // The letting go lasts, however quick the machine, for some frames past the one in which a read ahead that
  // did not wait would begin, two after the unload.
  engine::Texture::HoldLettingGoForTests(true);
  Get<LoadingManager>()->LoadMatch3Scene();
  const bool isHeldLong = RunUntil([&] { return unload && engine::Time::FrameCount() > *unload + 3; });
  engine::Texture::HoldLettingGoForTests(false);
  ASSERT_TRUE(isHeldLong);
  // However long a busy machine takes to decode the level's pictures: the frames behind the curtain are
  // short.
  ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Match3; }, 24 * 3600));
  engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();
  int unloaded = 0;
  int readAhead = std::numeric_limits<int>::max();
  std::map<int, std::chrono::microseconds> begun;
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    const auto ran = [&](std::string_view stretch) {
      return std::ranges::count(frame.stretches, stretch, &engine::FrameRecorder::Stretch::name) > 0;
    };
    if (ran("unload MainScene")) unloaded = frame.number;
    if (ran("read ahead")) readAhead = std::min(readAhead, frame.number);
    const auto time =
        std::ranges::find(frame.counts, "began, in microseconds", &std::pair<std::string, long long>::first);
    if (time != frame.counts.end()) begun[frame.number] = std::chrono::microseconds(time->second);
  }
  // From the café's unload, the frames until the letting go is over.
  const std::set<int> lettingGo(summary.noted["letting go"].begin(), summary.noted["letting go"].end());
  const auto first = lettingGo.upper_bound(unloaded);
  ASSERT_NE(first, lettingGo.end());
  int last = *first;
  while (lettingGo.contains(last + 1)) ++last;
  ASSERT_GT(last, unloaded + 3);
  // It waits half a second at most: a busy machine's decoder can take longer to let the pictures go. The
  // frame after the read ahead's first began after the wait was over.
  if (readAhead < last) {
    ASSERT_TRUE(begun.contains(readAhead + 1));
    EXPECT_GE(begun[readAhead + 1] - begun[*first], std::chrono::milliseconds(500))
        << "the read ahead began in frame " << readAhead << ", the letting go went on to frame " << last;
  }
}

// The window's textures of the café's pictures, which go with it, are freed a few a frame, and the read ahead
// begins once they are: beside it, whose loading threads map and first touch memory, freeing one of them took
// 4.3 ms of its frame on two cores, and 0.3 ms before it.
TEST_F(MainSceneTest, TheReadAheadWaitsForTheTexturesThatWentToBeFreed) {
  Boot();
  engine::Device::Current();  // the display's driver, chosen
  engine::Device window("", {64, 64}, 0);
  std::vector<std::shared_ptr<const engine::Texture>> pictures;
  for (int i = 0; i < 10; ++i)
    pictures.push_back(std::make_shared<const engine::Texture>(engine::Picture(1100, 1000).EncodePng()));
  size_t up = 0;
  bool isDrawn = true;
  engine::Lifetime lifetime;
  engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame({64, 64});
    if (!isDrawn) return;
    up = std::ranges::count_if(pictures, [&](const auto& picture) {
      return window.Uploaded(*picture, 0, false).texture != nullptr;
    });
  });
  ASSERT_TRUE(RunUntil([&] { return up == pictures.size(); }, 24 * 3600));
  // Their decodes go a while after their last draw, and only their textures with the café.
  isDrawn = false;
  RunFor(3);
  ASSERT_TRUE(RunUntil([] { return !engine::Texture::IsLettingGo(); }, 24 * 3600));
  Scenes::Unloaded().Subscribe(lifetime, [&](const std::string& name) {
    if (name == SceneNames::Main) pictures.clear();
  });
  engine::Loop::On(engine::Phase::Tick).Subscribe(lifetime, [&] {
    if (window.TexturesGoing() > 0) engine::FrameRecorder::Note("textures going");
  });
  engine::FrameRecorder::Start(100000);
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  Get<LoadingManager>()->LoadMatch3Scene();
  ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Match3; }, 24 * 3600));
  engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();
  int readAhead = std::numeric_limits<int>::max();
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    if (std::ranges::count(frame.stretches, "read ahead", &engine::FrameRecorder::Stretch::name) > 0)
      readAhead = std::min(readAhead, frame.number);
  }
  const std::vector<int>& going = summary.noted["textures going"];
  ASSERT_GT(going.size(), 2u);
  EXPECT_GT(readAhead, std::ranges::max(going));
}

// Where frames are timed, one piece of the read ahead that waits long, as on a busy disk, holds up the
// pieces of its kind for a few frames, not all that come after it: they built one a frame. How many frames
// the read ahead takes depends on the machine's speed, and on a busy one its share of each frame holds few
// pieces; but a frame of it that builds a single piece is one in which a guess said that no second fitted.
TEST_F(MainSceneTest, OneSlowPieceOfTheReadAheadLeavesTheRestTheirFrames) {
  Boot();
  const auto named = engine::PackedContent::NamedBy("SceneTemplate", SceneNames::Match3);
  const auto firstPicture = std::ranges::find(named, engine::TypeName<engine::Texture>(),
                                              &std::pair<std::string, std::string>::first);
  ASSERT_NE(firstPicture, named.end());
  ASSERT_GT(named.end() - firstPicture, 200);
  struct SlowOnce : engine::AssetSource {
    std::shared_ptr<engine::Asset> Find(std::string_view kind, std::string_view name) override {
      if (kind == engine::TypeName<engine::Texture>() && name == slow && !std::exchange(isWaited, true))
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
      return nullptr;
    }
    std::string slow;
    bool isWaited = false;
  };
  const auto slowOnce = std::make_shared<SlowOnce>();
  slowOnce->slow = firstPicture->second;
  engine::Assets::Mount(slowOnce);
  const engine::FrameRecorder::Summary summary = TimedFrames([&] { EnterEmptyLevel(); });
  ASSERT_TRUE(slowOnce->isWaited);
  std::set<std::string, std::less<>> pieces;
  for (const auto& [kind, name] : named) pieces.insert(name);
  int frames = 0;
  int single = 0;
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    const auto built =
        std::ranges::count_if(frame.stretches, [&](const engine::FrameRecorder::Stretch& stretch) {
          return stretch.isDetail && pieces.contains(stretch.name);
        });
    frames += built > 0;
    single += built == 1;
  }
  EXPECT_LT(single, 20) << "of " << frames << " frames that built " << named.size() << " pieces";
}

// Where frames are timed, the read ahead leaves each frame what the frame before took after it, the curtain's
// drawing above all, within the frame that a player does not feel, and never less than its own share: with
// the slice's 8 ms at the highest priority, the first level's frame reached 17.73 ms on an idle machine.
TEST_F(MainSceneTest, TheReadAheadLeavesEachFrameWhatItsDrawingTookInTheFrameBefore) {
  Boot();
  constexpr auto drawing = std::chrono::milliseconds(12);
  engine::Lifetime lifetime;
  engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] {
    if (Get<LoadingManager>()->IsLoading()) std::this_thread::sleep_for(drawing);
  });
  const engine::FrameRecorder::Summary summary = TimedFrames([&] { EnterEmptyLevel(); });
  std::map<int, double> readAhead;  // by frame
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    for (const engine::FrameRecorder::Stretch& stretch : frame.stretches)
      if (stretch.name == "read ahead") readAhead[frame.number] += stretch.seconds;
  }
  ASSERT_GE(readAhead.size(), 2u);
  // Its share of 4 ms and the piece that ends past it, in each frame but the last, which has what is left.
  readAhead.erase(std::prev(readAhead.end()));
  double total = 0;
  for (const auto& [frame, seconds] : readAhead) total += seconds;
  EXPECT_LT(total / double(readAhead.size()), 0.006) << readAhead.size() + 1 << " frames";
}

// Where frames are timed, behind the curtain of the café's return after a level, where loading gives way to
// the frames, each frame builds one area: three in one frame, with the drawing of what they put up, held it
// for 18.11 ms on an idle machine. The replay of the map comes in a frame after the last: in that one it took
// 1.77 ms beside the build's 2.79 ms, on two loaded cores.
TEST_F(MainSceneTest, TheCafesReturnBuildsAnAreaAFrame) {
  Boot();
  const engine::FrameRecorder::Summary summary = TimedFrames([&] { ComeBackAtLevel(1); });
  std::vector<long> areasAFrame;
  int replays = 0;
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    const long areas =
        std::ranges::count(frame.stretches, "area build", &engine::FrameRecorder::Stretch::name);
    if (areas > 0) areasAFrame.push_back(areas);
    if (std::ranges::find(frame.stretches, "areas' replay", &engine::FrameRecorder::Stretch::name) ==
        frame.stretches.end())
      continue;
    ++replays;
    EXPECT_EQ(areas, 0) << "frame " << frame.number << " built an area and replayed the map";
  }
  EXPECT_THAT(areasAFrame, testing::Each(1));
  EXPECT_EQ(areasAFrame.size(), 5u);
  EXPECT_EQ(replays, 1);
}

// Where frames are timed, the café life's start behind the curtain of the café's return reads nothing of the
// packed file on the main thread: what its people are built from is read on a loading thread first. Built in
// its frame, their templates and pictures were read there, which on a busy disk, where the system no longer
// held the file's pages, held that frame up to 1.1 s.
TEST_F(MainSceneTest, TheCafeLifesStartReadsNothingOfThePackedFileInItsFrame) {
  Boot();
  long before = 0;
  const long counting = ReadCallsOfAsking();
  engine::Loop::On(engine::Phase::Tick).Subscribe(lifetime, [&] { before = ReadCallsOnThisThread(); });
  engine::Loop::On(engine::Phase::Tweens).Subscribe(lifetime, [&] {
    engine::FrameRecorder::Count("reads in the routines", ReadCallsOnThisThread() - before - counting);
  });
  const engine::FrameRecorder::Summary summary = TimedFrames([&] { ComeBackAtLevel(1); });
  int starts = 0;
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    if (std::ranges::count(frame.stretches, "café life start", &engine::FrameRecorder::Stretch::name) == 0)
      continue;
    ++starts;
    const auto reads =
        std::ranges::find(frame.counts, "reads in the routines", &std::pair<std::string, long long>::first);
    ASSERT_NE(reads, frame.counts.end());
    EXPECT_EQ(reads->second, 0) << "frame " << frame.number;
  }
  EXPECT_EQ(starts, 1);
}

// Back from a level without a life, the café offers lives as the HUD starts: on the stepped clock in that
// frame, as before; where frames are timed, once what the popup is built from has been read ahead, so that
// the frame that builds it reads nothing of the packed file for it. Built in the HUD's start, it read its
// pictures there, three reads that took 37.6 ms at a return whose file the system no longer held.
TEST_F(MainSceneTest, TheLivesPopupOfferedAtAReturnWithoutALifeReadsNothingOfThePackedFileInItsFrame) {
  Boot();
  // The main thread's reads in this frame while the popup's assets were built, by whomever.
  struct Counting : engine::AssetSource {
    std::shared_ptr<engine::Asset> Find(std::string_view kind, std::string_view name) override {
      if (isFinding ||
          std::ranges::find(assets, std::pair<std::string, std::string>(kind, name)) == assets.end())
        return nullptr;
      isFinding = true;
      const long from = ReadCallsOnThisThread();
      auto asset = engine::Assets::Find(kind, name);
      reads += ReadCallsOnThisThread() - from - counting;
      isFinding = false;
      return asset;
    }
    std::vector<std::pair<std::string, std::string>> assets;
    long counting = ReadCallsOfAsking();
    long reads = 0;
    bool isFinding = false;
  };
  const auto counting = std::make_shared<Counting>();
  const std::string kind(engine::TypeName<engine::Template>()), popup = "Popups/LivesPopup";
  counting->assets = engine::PackedContent::NamedBy(kind, popup);
  counting->assets.emplace_back(kind, popup);
  ASSERT_GT(counting->assets.size(), 1u);
  engine::Assets::Mount(counting);
  std::optional<long> readsInItsFrame;
  engine::Loop::On(engine::Phase::Network).Subscribe(lifetime, [&] { counting->reads = 0; });
  engine::Loop::On(engine::Phase::EndOfFrame).Subscribe(lifetime, [&] {
    if (!readsInItsFrame && Find("LivesPopup")) readsInItsFrame = counting->reads;
  });
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  for (const bool isTimed : {true, false}) {
    SCOPED_TRACE(isTimed ? "timed" : "stepped");
    Get<LoadingManager>()->LoadMatch3Scene();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Match3; }));
    Signals()->Fire<SceneReadySignal>();
    ASSERT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }));
    Get<LifeManager>()->SpendLife(Get<LifeManager>()->GetLife(), 0);
    ASSERT_FALSE(Get<LifeManager>()->HasLife());
    engine::CountWallTimeInFrames(isTimed);
    const struct Untimed {
      ~Untimed() { engine::CountWallTimeInFrames(false); }
    } untimed;
    readsInItsFrame.reset();
    // However long a busy machine's timed frames take to load the café, each doing less of it.
    const double loading = isTimed ? 24 * 3600 : 30;
    Get<LoadingManager>()->LoadMainScene();
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Main && Find("Hud"); }, loading));
    if (isTimed) {
      ASSERT_TRUE(RunUntil([&] { return readsInItsFrame.has_value(); }, loading));
      EXPECT_EQ(readsInItsFrame, 0);
    }
    EXPECT_TRUE(Find("LivesPopup"));
    ASSERT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }, loading));
    popups->Hide<LivesPopup>();
    ASSERT_TRUE(RunUntil([] { return !Find("LivesPopup"); }));
  }
}

// A picture that the café drew before, at the sizes that it drew it at, has its texture made behind the
// curtain of the café's return after a level, so that the café's first frame only copies it in: that frame
// made the textures of its signs and buttons, 1 to 2 ms each on two loaded cores.
TEST_F(MainSceneTest, TheCafesPicturesHaveTheirTexturesMadeAheadAsItComesBack) {
  Boot();
  engine::Device::Current();  // the display's driver, chosen
  engine::Device window("", {64, 64}, 0);
  // The café draws its signs at one size. Until they are up again after the level the frames are paced as a
  // window's, so that the curtain's frames are as many as a player's, whatever the decoding takes. Each
  // leaves a second spare: whether a sixtieth of a second has room for a texture is the machine's, whose
  // guesses for them, on a busy one, took more.
  bool isUp = false;
  auto frameEnd = std::chrono::steady_clock::now();
  engine::Lifetime lifetime;
  engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame({64, 64});
    if (Scenes::Active().Name() == SceneNames::Main && !Get<LoadingManager>()->IsLoading()) {
      if (const auto signs = engine::Assets::Find<engine::Texture>("icons/signs#1"))
        isUp = window.Uploaded(*signs, 1, false).texture;
    }
    window.UseSpareTime(1);
    if (!isUp) std::this_thread::sleep_until(frameEnd += std::chrono::microseconds(16667));
  });
  ASSERT_TRUE(RunUntil([&] { return isUp; }, 24 * 3600));
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  Get<LoadingManager>()->LoadMatch3Scene();
  ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Match3; }, 24 * 3600));
  Signals()->Fire<SceneReadySignal>();
  ASSERT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }, 24 * 3600));
  isUp = false;
  frameEnd = std::chrono::steady_clock::now();
  engine::FrameRecorder::Start(100000);
  Get<LoadingManager>()->LoadMainScene();
  ASSERT_TRUE(RunUntil([&] { return isUp; }, 24 * 3600));
  const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();
  const auto madeIn = [&](std::string_view stretch) {
    int frames = 0;
    for (const engine::FrameRecorder::Frame& frame : summary.longest) {
      for (auto each = frame.stretches.begin(); each + 1 < frame.stretches.end(); ++each)
        frames += each->name == stretch && (each + 1)->name == "signs#1";
    }
    return frames;
  };
  EXPECT_EQ(madeIn("make a texture ahead"), 1);
  EXPECT_EQ(madeIn("upload"), 1);
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
}

// The café has the texture of the next level's background made in what its frames leave spare, and holds it
// however long the player stays, so that the level's first frame only copies the picture in: no frame of the
// curtain had room for it, and the first level's first frame made it, 7.0 ms on an idle machine.
TEST_F(MainSceneTest, TheCafeHasTheNextLevelsBackgroundTextureMadeAheadUntilTheLevelDrawsIt) {
  Boot();
  engine::Device::Current();  // the display's driver, chosen
  engine::Device window("", {64, 64}, 0);
  const auto background = Match3::BoardManager::BackgroundOf(0);
  ASSERT_TRUE(background && background->texture);
  bool isDrawn = false, isUp = false;
  engine::Lifetime lifetime;
  // Each frame leaves a second spare, as in the test of the café's signs.
  engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame({64, 64});
    if (isDrawn) isUp = window.Uploaded(*background->texture, 0, false).texture;
    window.UseSpareTime(1);
  });
  engine::FrameRecorder::Start(100000);
  // However long a busy machine takes to decode what the café's return reads ahead.
  Get<LoadingManager>()->LoadMainScene();
  ASSERT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }, 24 * 3600));
  // Longer than a texture made ahead is kept for a picture that nothing holds.
  RunFor(20);
  isDrawn = true;
  ASSERT_TRUE(RunUntil([&] { return isUp; }, 24 * 3600));
  const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();
  const auto made = [&](std::string_view stretch) {
    int frames = 0;
    for (const engine::FrameRecorder::Frame& frame : summary.longest) {
      for (auto each = frame.stretches.begin(); each + 1 < frame.stretches.end(); ++each)
        frames += each->name == stretch && (each + 1)->name == background->texture->name;
    }
    return frames;
  };
  EXPECT_EQ(made("make a texture ahead"), 1);
  EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
}

// Built ahead behind the curtain for the level's load. Its pictures go with the level, but for its
// background, which the café holds for the next level; its templates and state machines, the same at every
// level, stay for the next.
TEST_F(MainSceneTest, WhatTheLevelSceneNamesIsBuiltAheadAndItsTemplatesStayForTheNextLevel) {
  Boot();
  const auto levelNames = engine::PackedContent::NamedBy("SceneTemplate", SceneNames::Match3);
  const auto cafeNames = engine::PackedContent::NamedBy("SceneTemplate", SceneNames::Main);
  const auto background = Match3::BoardManager::BackgroundOf(0)->texture;
  const auto levelOnly = [&](std::string_view kind) {
    const auto named = std::ranges::find_if(levelNames, [&](const auto& each) {
      return each.first == kind && std::ranges::count(cafeNames, each) == 0 &&
             (kind != "Texture" || engine::Assets::Find(each.first, each.second) != background);
    });
    return named == levelNames.end() ? std::pair<std::string, std::string>() : *named;
  };
  const auto [templateKind, templateName] = levelOnly("Template");
  const auto [machineKind, machineName] = levelOnly("StateMachine");
  const auto [pictureKind, pictureName] = levelOnly("Texture");
  ASSERT_FALSE(templateName.empty() || machineName.empty() || pictureName.empty());
  EnterEmptyLevel();
  const std::weak_ptr<engine::Asset> board = engine::Assets::Find(templateKind, templateName);
  const std::weak_ptr<engine::Asset> machine = engine::Assets::Find(machineKind, machineName);
  const std::weak_ptr<engine::Asset> picture = engine::Assets::Find(pictureKind, pictureName);
  ASSERT_FALSE(board.expired() || machine.expired() || picture.expired());
  Signals()->Fire<SceneReadySignal>();
  ASSERT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }));
  ComeBackAtLevel(1);
  EXPECT_TRUE(picture.expired());
  EXPECT_FALSE(board.expired());
  EXPECT_FALSE(machine.expired());
  EnterEmptyLevel();
  EXPECT_EQ(engine::Assets::Find(templateKind, templateName), board.lock());
}

// Asked once, as soon as the café is first up, and never again: the curtain's scene is loaded at every
// switch, and its pictures stay up from the first.
TEST_F(MainSceneTest, TheCurtainsPicturesAreAskedAheadOnceTheCafeIsUp) {
  Boot();
  EXPECT_THAT(Get<LoadingManager>()->DecodeCurtainAhead(), testing::IsEmpty());
  ComeBackAtLevel(1);
  EXPECT_THAT(Get<LoadingManager>()->DecodeCurtainAhead(), testing::IsEmpty());
  // What one that had not asked yet would ask for.
  LoadingManager unasked;
  LoadingManager::Instance = Get<LoadingManager>();
  EXPECT_THAT(unasked.DecodeCurtainAhead(),
              testing::Contains(engine::Assets::Find<engine::Texture>("curtain/curtain#1")));
}

// Behind the curtain the level waits for what is still being decoded ahead, so that its first frames find the
// pictures decoded.
TEST_F(MainSceneTest, TheLevelLoadsOnceThePicturesAskedAheadAreDecoded) {
  Boot();
  engine::Picture noise(2000, 2000);
  for (size_t i = 0; i < noise.pixels.size(); ++i)
    noise.pixels[i] = {uint8_t(i * 7), uint8_t(i * 13 >> 3), uint8_t(i), 255};
  const auto large = std::make_shared<const engine::Texture>(noise.EncodePng());
  AddMarkup(R"(<Scene name="Match3Scene"><SceneContext/><Canvas name="MainCanvas"/></Scene>)");
  Get<LoadingManager>()->LoadMatch3Scene();
  ASSERT_TRUE(RunUntil([] { return Scenes::Find(SceneNames::Loading) && !Scenes::Find(SceneNames::Main); }));
  engine::Texture::DecodeAhead({large});
  // However long a busy machine takes to decode it: the frames behind the curtain are short.
  ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == SceneNames::Match3; }, 24 * 3600));
  EXPECT_FALSE(large->IsBeingDecodedAhead());
}

TEST_F(MainSceneTest, ALevelThatTheIndexLacksGetsTheLogoInPlaceOfAHint) {
  Boot();
  Get<MockScoreManager>()->SetLevelCheat(0);
  EnterEmptyLevel();
  EXPECT_TRUE(Find("Curtain/Logo"));
}

TEST_F(MainSceneTest, ABoosterIsLentOnItsLevelAndOfferedOnTheNext) {
  Boot();
  const int level = Get<GameConfigurationManager>()->GetIntConfiguration("UnlockLevel.Booster.Hammer", 0);
  const auto hammers = [&] { return Get<InventoryManager>()->GetValue(BoosterType::Hammer); };
  ComeBackAtLevel(level - 1);
  EXPECT_EQ(hammers(), 0);

  ComeBackAtLevel(level);
  ComeBackAtLevel(level);
  EXPECT_EQ(hammers(), 1);
  EXPECT_TRUE(Get<UnlockManager>()->IsUnlocked(UnlockType::Booster, int(BoosterType::Hammer)));
  EXPECT_FALSE(popups->IsAnyPopupOpen());

  ComeBackAtLevel(level + 1);
  EXPECT_TRUE(Find("BoosterClaimPopup"));
}

struct ForbiddenNotifications : host::DesktopNotifications {
  bool AreAllowed() override { return isAllowed; }

  bool isAllowed = false;
};

TEST_F(MainSceneTest, RemindersAreScheduledOnLeavingUnlessSwitchedOff) {
  auto& scheduler = host::Notifications::Use<host::DesktopNotifications>();
  Boot();
  engine::Application::SetPaused(true);
  EXPECT_THAT(scheduler.pending, ElementsAre(Key(1), Key(1006)));
  EXPECT_EQ(scheduler.pending[1].notification.title, "咖啡煮好了");
  engine::Application::SetPaused(false);
  EXPECT_THAT(scheduler.pending, ElementsAre(Key(1)));

  Get<NotificationManager>()->SetNotificationEnabled(false);
  Away(1);
  EXPECT_THAT(scheduler.pending, testing::IsEmpty());
}

// The saved switch is on for any value but 0.
TEST_F(MainSceneTest, ASavedNotificationSwitchOfTwoIsOn) {
  options.backend.overrides = R"({"starterSections":{"AppInfo":{"no":2}}})";
  Start<NotificationManager>();
  EXPECT_TRUE(Get<NotificationManager>()->NotificationEnabled());
}

TEST_F(MainSceneTest, NotificationsThatTheSystemForbidsStayOffAndAreAskedForDaysLater) {
  auto& scheduler = host::Notifications::Use<ForbiddenNotifications>();
  Boot();
  Tap("SettingsButton");
  Tap("NotificationOffButton");
  Tap("NotificationWarningPopup/AcceptButton");
  Tap("SettingsPopup/CloseButton");
  EXPECT_FALSE(Get<NotificationManager>()->NotificationEnabled());

  Away(5 * 24 * 3600);
  ComeBackAtLevel(35);
  scheduler.isAllowed = true;
  Tap("NotifyMePopup/EnableButton");
  EXPECT_TRUE(Get<NotificationManager>()->NotificationEnabled());
  EXPECT_FALSE(NotifyMeDate::DaysSince());
}

}  // namespace
