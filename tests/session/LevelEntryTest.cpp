#include <functional>
#include <optional>
#include <thread>

#include "app/TutorialManager.h"
#include "app/loading/LoadingAnimation.h"
#include "app/loading/LoadingManager.h"
#include "backend/sdk/Timestamp.h"
#include "data/logs/LogConstants.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/content/PackedContent.h"
#include "engine/render/Camera.h"
#include "engine/render/Device.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/state/StateManager.h"
#include "session/LevelScene.h"
#include "session/boosters/BoosterClaimPopup.h"
#include "session/boosters/BoosterShopPopup.h"
#include "session/boosters/Match3BoosterItem.h"
#include "session/entry/LevelEnterBoosterItem.h"
#include "session/entry/LevelEnterPopup.h"
#include "story/tasks/NoStarPopup.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

using drive::TextOf;
using enum BoosterItemState;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class LevelEntryTest : public SessionTest {
 protected:
  static BoosterItemState StateOf(std::string_view button) {
    return drive::Require(button)->Get<BoosterButton>()->State();
  }
  bool HasLearntRainbow() {
    return Get<TutorialManager>()->IsTutorialComplete(TutorialDataType::BoosterRainbowUse);
  }
  void MakeUnlimited(UnlimitedType type, int seconds) {
    Get<UnlimitedTypeManager>()->Activate(type, seconds, 0);
  }

  // Frames paced a sixtieth apart on the wall clock, as a window's are, drawn into a hidden window's device:
  // a frame held gives all its time to what is made ahead, a drawn one runs `draw` and leaves `spare`
  // seconds.
  void PaceWindow(double spare, std::function<void()> draw) {
    engine::Device::Current();  // the display's driver, chosen
    window.emplace("", glm::ivec2(64, 64), 0);
    engine::Loop::On(engine::Phase::Draw)
        .Subscribe(windowLifetime, [this, spare, draw = std::move(draw),
                                    frameEnd = std::chrono::steady_clock::now()]() mutable {
          if (engine::Screen::IsFrameHeld()) {
            window->UseSpareTime(1);
          } else {
            window->BeginFrame({64, 64});
            draw();
            window->UseSpareTime(spare);
          }
          std::this_thread::sleep_until(frameEnd += std::chrono::microseconds(16667));
        });
    engine::FrameRecorder::Start(100000);
  }
  // Of the frames since the pacing began: some made a texture ahead, and none made one in its frame.
  static void ExpectTexturesMadeAheadOnly() {
    const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
    engine::FrameRecorder::Stop();
    EXPECT_THAT(summary.stretchSeconds, testing::Contains(testing::Key("make a texture ahead")));
    EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key("make a texture"))));
  }
  std::optional<engine::Device> window;
  engine::Lifetime windowLifetime;
};

using BoosterBarTest = LevelEntryTest;

TEST_F(LevelEntryTest, ShowsTheLevelAndHandsOverChosenAndUnlimitedBoosters) {
  Boot(Hard);
  Unlock(BoosterType::Rainbow, 2);
  Unlock(BoosterType::DoublePlanes, 1);
  MakeUnlimited(UnlimitedType::BombAndFirework, 600);
  OpenEntry();
  EXPECT_EQ(TextOf("LevelTextHard"), "Level 2");
  EXPECT_FALSE(Shows("LevelText"));
  EXPECT_EQ(TextOf("TargetPanel/Amount"), "80");

  for (const char* item :
       {"rainbowBoosterItem", "doublePlaneBoosterItem", "doublePlaneBoosterItem", "bombFireworkBoosterItem"})
    drive::Tap(item);
  PlayLevel();
  const auto& chosen = Get<Match3::LevelManager>()->selectedBoostersToLoad.selections;
  EXPECT_THAT(chosen,
              ElementsAre(Pair(BoosterType::BombAndFirework, true), Pair(BoosterType::Rainbow, false)));
}

// In a window, the level's own background is decoded behind the curtain, though the scene names only the
// first: the frame that built the level decoded it on the spot, for 47 to 53 ms. The textures of both, larger
// than a sheet, are made in what the curtain's frames leave spare: made in the frame that first drew each,
// they took 6 ms. Here each frame leaves a second spare: what a texture's making takes, and so whether a
// sixtieth of a second has room for it, is the machine's, and a busy one's guesses for these took more.
TEST_F(LevelEntryTest, TheLevelsOwnBackgroundIsDecodedAndItsTextureMadeBeforeItsBuild) {
  Boot(SuperHard);
  engine::Device::Current();  // the display's driver, chosen
  engine::Device window("", {64, 64}, 0);
  const auto background = Match3::BoardManager::BackgroundOf(2);
  ASSERT_NE(background->texture->name, Match3::BoardManager::BackgroundOf(0)->texture->name);
  engine::Lifetime lifetime;
  // What the scene's background shows is drawn from the frame that loads the scene, as the painter would:
  // first the background that the scene names, then the level's own. Until that is up the frames are paced
  // as a window's, so that the curtain's frames are as many as a player's, whatever the decoding takes.
  bool isUp = false;
  auto frameEnd = std::chrono::steady_clock::now();
  engine::Loop::On(engine::Phase::Draw).Subscribe(lifetime, [&] {
    window.BeginFrame({64, 64});
    const engine::Ref<engine::Node> shown =
        Match3::BoardManager::Instance ? drive::Find("backgroundFitter") : nullptr;
    const std::shared_ptr<engine::Sprite> sprite = shown ? shown->Get<engine::Image>()->GetSprite() : nullptr;
    if (sprite && window.Uploaded(*sprite->texture, 0, false).texture) isUp = sprite == background;
    window.UseSpareTime(1);
    if (!isUp) std::this_thread::sleep_until(frameEnd += std::chrono::microseconds(16667));
  });
  engine::FrameRecorder::Start();
  OpenEntry();
  drive::Tap("LevelEnterPopup/PlayButton");
  // However long a busy machine takes to decode the level's pictures: the frames behind the curtain are
  // short.
  ASSERT_TRUE(RunUntil([&] { return isUp; }, 24 * 3600));
  const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();
  EXPECT_THAT(summary.stretchSeconds, testing::Contains(testing::Key("make a texture ahead")));
  for (const char* made : {"decode", "make a texture"})
    EXPECT_THAT(summary.stretchSeconds, testing::Not(testing::Contains(testing::Key(made))));
}

// Where no drawn frame has room for the backgrounds' textures, as on memory new to the process, where one
// takes 8 to 10 ms to make, the read ahead holds a frame behind the closed curtain, undrawn, whose time then
// makes them; the frames that first drew them made them, 8.9 ms for the first level's. Here each drawn frame
// leaves 2 ms spare, less than is guessed for either, and a held frame, as a window's, gives its time to
// them.
TEST_F(LevelEntryTest, BackgroundsThatNoDrawnFrameHasRoomForAreMadeInAFrameHeldBehindTheCurtain) {
  Boot(SuperHard);
  const auto background = Match3::BoardManager::BackgroundOf(2);
  bool isUp = false;
  PaceWindow(0.002, [&] {
    const engine::Ref<engine::Node> shown =
        Match3::BoardManager::Instance ? drive::Find("backgroundFitter") : nullptr;
    const std::shared_ptr<engine::Sprite> sprite = shown ? shown->Get<engine::Image>()->GetSprite() : nullptr;
    if (sprite && window->Uploaded(*sprite->texture, 0, false).texture) isUp = sprite == background;
  });
  OpenEntry();
  drive::Tap("LevelEnterPopup/PlayButton");
  ASSERT_TRUE(RunUntil([&] { return isUp; }, 24 * 3600));
  ExpectTexturesMadeAheadOnly();
}

// So do the curtain's pictures, whose hint grows to its full size once the curtain has closed on the café: a
// frame is held for them as it closes, before the hint is drawn at that size. Here each drawn frame leaves
// 4 ms spare, about 3 of them for what is made ahead: room for the smaller sizes but not for the largest,
// whose making is guessed at 3.5 ms and more. With 5 ms, a fast machine's guess for the hint page fitted at
// times.
TEST_F(LevelEntryTest, TheCurtainsPicturesThatNoDrawnFrameHasRoomForAreMadeInAFrameHeldAsItCloses) {
  Boot();
  std::vector<std::shared_ptr<const engine::Texture>> curtain;
  for (const auto& [kind, path] : engine::PackedContent::NamedBy("SceneTemplate", SceneNames::Loading)) {
    if (kind != engine::TypeName<engine::Texture>()) continue;
    if (auto picture = engine::Assets::Find<engine::Texture>(path)) curtain.push_back(std::move(picture));
  }
  // Those larger than a sheet, whose textures on new memory take longer to make than a drawn frame leaves.
  std::erase_if(curtain,
                [](const auto& picture) { return picture->Size().x * picture->Size().y <= 1020 * 1020; });
  ASSERT_FALSE(curtain.empty());
  // The switch draws them at full size from its tenth frame closed, as the hint grows.
  bool isDrawing = false, isDrawn = false;
  int framesClosed = 0;
  PaceWindow(0.004, [&] {
    const auto animation = engine::Scenes::FindFirst<LoadingAnimation>();
    if (isDrawing && Get<LoadingManager>()->IsLoading() && animation && animation->Closed() &&
        ++framesClosed >= 10) {
      isDrawn = true;
      for (const auto& picture : curtain) window->Uploaded(*picture, 0, false);
    }
  });
  // As the café asks for them once it is up, which here was before the window.
  engine::Texture::DecodeAheadOfDrawing(curtain, true, true);
  engine::Texture::TexturesAhead asked;
  asked.AskAtEverySize(curtain);
  // Long enough for each of them to have waited its while for room.
  RunFor(5);
  engine::FrameRecorder::Take();
  isDrawing = true;
  Get<LoadingManager>()->LoadMainScene();
  ASSERT_TRUE(RunUntil([&] { return isDrawn; }, 24 * 3600));
  ExpectTexturesMadeAheadOnly();
}

TEST_F(LevelEntryTest, ABoosterThatCannotBeChosenSaysWhy) {
  Boot(NoRainbow);
  MakeUnlimited(UnlimitedType::DoublePlanes, 3);
  OpenEntry();
  drive::Tap("rainbowBoosterItem");
  EXPECT_EQ(TextOf("rainbowBoosterItem/Notice"), "Not for this level");
  EXPECT_TRUE(Shows("doublePlaneBoosterItem/timeArea"));

  RunFor(3);
  EXPECT_FALSE(Shows("Notice"));
  EXPECT_FALSE(Shows("timeArea"));
  drive::Tap("doublePlaneBoosterItem");
  EXPECT_EQ(TextOf("doublePlaneBoosterItem/Notice"), "Unlocks at level 50000");
}

TEST_F(LevelEntryTest, APurchaseCountsUpOnceAndLeavesTheOtherButtonsAlone) {
  Boot();
  Give(ScoreType::Coin, 800);
  Unlock(BoosterType::Rainbow, 0);
  Unlock(BoosterType::DoublePlanes, 1);
  OpenEntry();
  drive::Tap("doublePlaneBoosterItem");
  drive::Tap("rainbowBoosterItem");
  AwaitOpen("BoosterShopPopup");
  drive::Tap("BuyButton");
  drive::Tap("BuyButton");
  EXPECT_EQ(TextOf("rainbowBoosterItem/Count"), "0");

  RunFor(1.5);
  EXPECT_EQ(TextOf("rainbowBoosterItem/Count"), "3");
  EXPECT_EQ(Held(ScoreType::Coin), 900);
  EXPECT_EQ(StateOf("doublePlaneBoosterItem"), Selected);
  EXPECT_EQ(StateOf("bombFireworkBoosterItem"), Disabled);
  EXPECT_FALSE(Shows("BoosterShopHud"));
  ASSERT_EQ(Logged(LogConstants::M3_BUY_BOOSTER_PREGAME).size(), 1);
  EXPECT_EQ(Logged(LogConstants::M3_BUY_BOOSTER_PREGAME)[0].extra["life"], 5);
}

TEST_F(LevelEntryTest, TheBoosterTutorialStartsOnlyWhereATapCanEndIt) {
  Boot(RainbowUnlock);
  MakeUnlimited(UnlimitedType::Rainbow, 4);
  OpenEntry();
  EXPECT_FALSE(Shows("tutorialFade"));
  drive::Tap("LevelEnterPopup/CloseButton");
  RunFor(4);
  EXPECT_FALSE(HasLearntRainbow());

  OpenEntry();
  EXPECT_FALSE(drive::CanTap("LevelEnterPopup/PlayButton"));
  EXPECT_TRUE(Shows("tutorialArrow"));
  drive::Tap("rainbowBoosterItem");
  RunFor(0.5);
  EXPECT_TRUE(HasLearntRainbow());
  EXPECT_EQ(StateOf("rainbowBoosterItem"), Selected);
  EXPECT_TRUE(drive::CanTap("LevelEnterPopup/PlayButton"));
}

TEST_F(LevelEntryTest, TheBoosterTutorialWaitsWhileItsBoosterIsLocked) {
  Boot();
  Get<MockScoreManager>()->SetLevelCheat(RainbowUnlock);  // only the main scene's start unlocks it
  OpenEntry();
  EXPECT_FALSE(Shows("tutorialFade"));
  EXPECT_FALSE(HasLearntRainbow());
}

TEST_F(LevelEntryTest, ClosingTheClaimPopupStillGrants) {
  Boot();
  popups->Queue<BoosterClaimPopup>(900, nullptr, BoosterType::Hammer);
  AwaitOpen("BoosterClaimPopup");
  drive::Tap("BoosterClaimPopup/CloseButton");
  EXPECT_EQ(Held(BoosterType::Hammer), 3);
  EXPECT_TRUE(Get<TutorialManager>()->IsTutorialComplete(TutorialDataType::BoosterHammerClaim));
  AwaitGone("UIBoosterTween");
  OpenEntry();
}

// Past the last level the not-enough-stars popup's Play offers no level but the popup that says so.
TEST_F(LevelEntryTest, TheNoStarPopupOffersALevelOnlyWhileOneIsLeft) {
  Boot(NoRainbow);
  const int last = Get<Match3::LevelManager>()->GetLevelCount(Match3::LevelType::Master);
  for (const auto& [level, opens] : {std::pair(last, "LevelEnterPopup"), {last + 1, "NoLevelPopup"}}) {
    Get<MockScoreManager>()->SetLevelCheat(level);
    popups->Show<NoStarPopup>();
    AwaitOpen("NoStarPopup");
    drive::Tap("NoStarPopup/PlayButton");
    AwaitOpen(opens);
    popups->HideActivePopup();
    AwaitHud();
  }
}

// On a Thursday the parcels' or the oranges' bar makes the popup taller than a wide screen, with the title
// standing out above it: it is shrunk until both keep within the screen, and left whole where they fit.
TEST_F(LevelEntryTest, TheTitleAndThePanelKeepWithinTheScreenInAWeeksEvent) {
  constexpr std::int64_t day = 86400;
  Boot(NoRainbow);
  Quit();
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const std::int64_t days = now / day;
  const std::int64_t thursdayNoon = (days + (7 - (days + 4) % 7) % 7) * day + day / 2;
  Away(static_cast<double>(thursdayNoon > now ? thursdayNoon - now : thursdayNoon + 7 * day - now));
  AppTest::Boot();
  RunFor(3);  // the event's popup opens by itself
  const auto events = Get<WeeklyEventManager>();
  ASSERT_TRUE(events->IsEventActive(WeeklyEventType::DeliveryEvent) ||
              events->IsEventActive(WeeklyEventType::OrangeEvent));

  const struct {
    int width, height;
    bool shrunk;
  } screens[] = {{1280, 720, true}, {2520, 1080, true}, {1024, 768, false}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(screen.width);
    engine::Screen::Resize(screen.width, screen.height);
    while (popups->IsAnyPopupOpen()) {
      popups->HideActivePopup();
      RunFor(0.5);
    }
    popups->Show<LevelEnterPopup>()->Init(false);
    AwaitOpen("LevelEnterPopup");
    ASSERT_TRUE(Shows("LevelEnterPopup/deliveryEventArea") || Shows("LevelEnterPopup/orangeEventArea"));
    for (const char* part : {"LevelEnterPopup/Title", "LevelEnterPopup/Panel"}) {
      const engine::Rect rect = drive::Require(part)->Get<engine::RectTransform>()->ScreenRect();
      EXPECT_GE(std::min(rect.min.y, rect.max.y), 0) << part;
      EXPECT_LE(std::max(rect.min.y, rect.max.y), static_cast<float>(screen.height)) << part;
    }
    EXPECT_EQ(drive::Require("LevelEnterPopup")->localScale.x < 1, screen.shrunk);
  }
}

TEST_F(BoosterBarTest, AHammerIsBoughtWhileTheBoardWaitsAndThenArmed) {
  Boot();
  Unlock(BoosterType::Hammer, 0);
  PlayLevel();
  drive::Tap("hammerButton");
  AwaitOpen("BoosterShopPopup");
  EXPECT_TRUE(Match3::StateManager::Instance->IsUserActionsLocked());

  drive::Tap("BuyButton");
  AwaitOpen("BankPopup");
  EXPECT_EQ(Held(ScoreType::Coin), 1000);
  drive::Tap("BankPopup/CloseButton");
  AwaitGone("BankPopup");
  Give(ScoreType::Coin, 900);
  drive::Tap("BuyButton");
  RunFor(1.5);
  EXPECT_EQ(Held(ScoreType::Coin), 0);
  EXPECT_TRUE(Logged(LogConstants::M3_BUY_BOOSTER_INGAME).at(0).extra.contains("movesLeft"));
  EXPECT_EQ(StateOf("rainbowHammerButton"), Disabled);

  for (const bool isArmed : {true, false}) {
    drive::Tap("hammerButton");
    RunFor(0.5);
    EXPECT_EQ(Match3::BoosterManager::Instance->IsHammerSelected(), isArmed);
  }
}

TEST_F(BoosterBarTest, AnArmedHammerStillStrikesAfterTheOtherKindIsBought) {
  Boot();
  Unlock(BoosterType::Hammer, 1);
  Unlock(BoosterType::RainbowHammer, 0);
  Give(ScoreType::Coin, 2800);
  PlayLevel();
  drive::Tap("hammerButton");
  drive::Tap("rainbowHammerButton");
  AwaitOpen("BoosterShopPopup");
  drive::Tap("BuyButton");
  AwaitGone("BoosterShopPopup");
  ASSERT_EQ(Held(BoosterType::RainbowHammer), 3);

  const engine::Vec3 square = Match3::WorldPositionOf(Match3::PositionsInPlay().back());
  drive::TapAt(Match3::BoardManager::Instance->boardCamera->WorldToScreen(square));
  EXPECT_EQ(Held(BoosterType::Hammer), 0);
}

// A hammer armed as the level is won strikes no more: a tap on the board during what follows the win spent
// it.
TEST_F(BoosterBarTest, AnArmedHammerStrikesNoMoreOnceTheLevelIsWon) {
  Boot();
  Unlock(BoosterType::Hammer, 1);
  PlayLevel();
  drive::Tap("hammerButton");
  ASSERT_TRUE(Match3::BoosterManager::Instance->IsHammerSelected());
  Match3::StateManager::Instance->DebugEnd();
  RunFor(0.5);

  const engine::Vec3 square = Match3::WorldPositionOf(Match3::PositionsInPlay().back());
  drive::TapAt(Match3::BoardManager::Instance->boardCamera->WorldToScreen(square));
  RunFor(0.5);
  EXPECT_EQ(Held(BoosterType::Hammer), 1);
}

TEST_F(BoosterBarTest, ArmingOneHammerPutsTheOtherAway) {
  Boot();
  Unlock(BoosterType::Hammer, 1);
  Unlock(BoosterType::RainbowHammer, 1);
  PlayLevel();
  drive::Tap("hammerButton");
  drive::Tap("rainbowHammerButton");
  EXPECT_EQ(StateOf("hammerButton"), Enabled);
  EXPECT_EQ(StateOf("rainbowHammerButton"), Selected);
}

// A reward of the level's end, as a super hard level's gift, may bring hammers once the bar is put away.
TEST_F(BoosterBarTest, HammersThatComeWhileTheBarIsHiddenAreCountedWhenItShows) {
  Boot();
  Unlock(BoosterType::Hammer, 0);
  PlayLevel();
  LevelScene::HidePanels();
  Give(BoosterType::Hammer, 2);
  RunFor(1);
  EXPECT_THAT(TakeLog(engine::LogType::Warning), IsEmpty());

  drive::Require("BoosterCanvas")->Find("SettingsPanel")->SetActive(true);
  RunFor(1);
  ASSERT_TRUE(Shows("hammerButton/Count/Amount"));  // not the plus of none held
  EXPECT_EQ(TextOf("hammerButton/Count/Amount"), "2");
}

}  // namespace

}  // namespace quimbrell
