#include <gmock/gmock.h>

#include "app/SceneFlow.h"
#include "app/startup/Preloader.h"
#include "app/startup/ProgressTracker.h"
#include "backend/sdk/NimbManager.h"
#include "engine/Application.h"
#include "engine/animation/Animator.h"
#include "engine/content/Template.h"
#include "engine/injection/Context.h"
#include "engine/render/Texture.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Widget.h"
#include "tests/app/AppTest.h"
#include "tests/support/LogRecorder.h"
#include "tools/CheatActivateListener.h"
#include "tools/CheatManager.h"

namespace {

using namespace quimbrell;
using drive::Find;
using engine::Application;

using StartupTest = AppTest;

TEST_F(StartupTest, ProgressIsTheWeightedMeanOfStepsGettersAndSubTrackers) {
  ProgressTracker tracker("Outer");
  EXPECT_EQ(tracker.GetProgress(), 0);

  engine::SignalBus bus;
  bus.Declare<ProgressTracker>();
  int fired = 0;
  bus.Subscribe<ProgressTracker>(lifetime, [&] { ++fired; });
  tracker.BroadcastToSignalBus(&bus);

  const auto inner = std::make_shared<ProgressTracker>("Inner");
  inner->AddProgress("only", 9);
  inner->UpdateProgress("only", 0.5f);
  tracker.AddProgress(inner, 4);
  tracker.AddProgress([] { return 1.f; }, 1);
  tracker.AddProgress("step", 5);
  tracker.UpdateProgress("step", 0.2f);
  tracker.UpdateProgress("step", 0.2f);

  EXPECT_FLOAT_EQ(tracker.GetProgress(), 0.4f);
  EXPECT_EQ(fired, 1);
}

TEST_F(StartupTest, ReportsHowTheStartWentAndQuitsWithoutConsent) {
  LogRecorder logs;
  LoadFirstScene();
  Await("PrivacyPopup");

  const auto entry = std::ranges::find(logs.dev, "Loading durations", &LogRecorder::Dev::message);
  ASSERT_NE(entry, logs.dev.end());
  EXPECT_EQ(entry->extra["loadingStats"]["Level"], 1);
  EXPECT_GT(entry->extra["loadingStats"]["TotalDuration"], 0);
  EXPECT_GT(entry->extra["loadingStats"]["Bundle_DownloadedFileSizeByte"], 0);

  Tap("RefuseButton");
  EXPECT_TRUE(Application::IsQuitting());
  EXPECT_FALSE(engine::Preferences::HasKey("PrivacyAcception"));
}

TEST_F(StartupTest, MissingContentOffersARestartWhereTheBackendAllowsOne) {
  options.backend.contentFolder = profileFolder.Path() / "nothing";
  LoadFirstScene();
  Await("ConfirmationPopup");
  const auto texts = [] {
    return std::vector{drive::TextOf("ConfirmationPopup/TitleLabel"), drive::TextOf("InformationLabel"),
                       drive::TextOf("OneButtonModeAccept/Label")};
  };
  EXPECT_THAT(texts(), testing::ElementsAre("连接失败", testing::StartsWith("暂时无法连接服务器"), "重试"));

  const auto firstSession = Get<NimbCore::NimbManager>();
  Tap("OneButtonModeAccept");
  EXPECT_FALSE(firstSession);
  Await("ConfirmationPopup");
  EXPECT_THAT(texts(), testing::ElementsAre("连接失败", testing::StartsWith("暂时无法连接服务器"), "重试"));
}

TEST_F(StartupTest, ARestartSettingThatIsNoBooleanReadsAsFalse) {
  options.backend.contentFolder = profileFolder.Path() / "nothing";
  options.backend.overrides = R"({"settings":{"IsRestartEnabled":"perhaps"}})";
  LoadFirstScene();
  Await("NoConnectionPopup");

  RunFor(1);
  drive::TapAt({5, 5});
  RunFor(1);
  EXPECT_TRUE(Find("NoConnectionPopup"));
  Tap("QuitButton");
  EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(StartupTest, OnlyTheSecondMemoryWarningIsLogged) {
  LogRecorder logs;
  Start<>();
  for (int i = 0; i < 3; ++i) Application::ReportLowMemory();

  EXPECT_EQ(std::ranges::count(logs.Messages(), "Low Memory Event"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("LowMemoryEventCount"), 3);
}

class CheatGestureTest : public GameTest {
 protected:
  // How often tapping those cells opens the menu. 0 stands for a long pause.
  int Openings(const std::vector<int>& cells) {
    Start<CheatManager>();
    RunFor(2);
    const engine::Lifetime listening;
    int count = 0;
    Get<CheatActivateListener>()->onActivated.Subscribe(listening, [&] { ++count; });
    for (const int cell : cells) cell == 0 ? RunFor(1.1) : drive::TapScreenCell(cell);
    return count;
  }
};

TEST_F(CheatGestureTest, NeedsTheRightCellsInTime) {
  options.isDevelopment = true;
  EXPECT_EQ(Openings({3, 5, 2, 2}), 1);
  EXPECT_EQ(Openings({3, 5, 0, 2, 2}), 0);
  EXPECT_EQ(Openings({3, 3, 5, 2, 2}), 0);
  EXPECT_EQ(Openings({1, 3, 5, 2, 2, 3, 5, 2, 2}), 2);
}

TEST_F(CheatGestureTest, IsIgnoredForAPlayerOfARelease) { EXPECT_EQ(Openings({3, 5, 2, 2}), 0); }

TEST_F(CheatGestureTest, TheSequenceIsASettingOfTheInstaller) {
  Launch();
  AddMarkup(R"(<Template name="ProjectContext"><Node>
    <DataInstaller/><LogInstaller/><TarskInstaller Platform="Test"/><AssetBundleInstaller/><ProjectInstaller CheatKey="6 1"/>
  </Node></Template>)");
  EXPECT_EQ(Openings({3, 5, 2, 2}), 0);
  EXPECT_EQ(Openings({6, 1}), 1);
}

// The title screen's Facebook control waits for the café behind it, then offers the connection.
TEST_F(StartupTest, TheTitleOffersFacebookOnceTheCafeIsReady) {
  LoadFirstScene();
  const auto control = [] { return drive::Require("FacebookPlace")->Get<engine::CanvasGroup>(); };
  Await("PrivacyPopup");
  Step();
  if (!drive::Find("playButton")) EXPECT_EQ(control()->alpha, 0) << "hidden while the café is built";
  Await("playButton");
  RunFor(1);
  EXPECT_EQ(control()->alpha, 1);
  EXPECT_TRUE(drive::Require("FacebookPlace/ConnectButton")->IsActive());
}

// On a first start the decoder would slow the consent's opening, which the player reads before Play anyway.
TEST_F(StartupTest, TheCafesPicturesAreAskedAheadOnceTheConsentHasOpened) {
  std::optional<bool> wasOpening;
  engine::Log::Received().Subscribe(lifetime, [&](const engine::LogMessage& message) {
    if (message.text.starts_with("The café's pictures are asked ahead"))
      wasOpening = drive::Require("PrivacyPopup")->Get<engine::Animator>()->IsIn("Popup_Enter");
  });
  LoadFirstScene();
  Await("PrivacyPopup");
  ASSERT_TRUE(RunUntil([&] { return wasOpening.has_value(); }, 5));
  EXPECT_FALSE(*wasOpening);
}

// The title's first frames share the cores with the decoder: the atlas that comes with Play and the consent
// is not decoded with the art of those frames: in a window it is decoded once the café is ready, in the
// frames that wait for Play.
TEST_F(StartupTest, WhatComesWithPlayIsNotDecodedWithTheTitlesFirstFrames) {
  Launch();
  Preloader::DecodeArtAhead();
  const auto withPlay = engine::Assets::Find<engine::Texture>("common#1");
  ASSERT_TRUE(withPlay);
  EXPECT_FALSE(withPlay->IsBeingDecodedAhead());
  const auto first = engine::Assets::Find<engine::Texture>("backdrops#1");
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->IsBeingDecodedAhead()) << "the title's own backdrop, the largest";
}

// The title draws its art from its first frame: it comes once that art's decodes, begun as the window opened,
// are done, and the welcome's frames, which wait for none of them, are shown until then.
TEST_F(StartupTest, TheTitleComesOnceItsArtIsDecoded) {
  Launch();
  Preloader::DecodeArtAhead();
  ASSERT_TRUE(engine::Texture::IsDecodingAhead());
  std::optional<bool> wasDecoding;
  engine::Scenes::Loaded().Subscribe(lifetime, [&](const engine::Scene& scene) {
    if (scene.Name() == SceneNames::Preloader) wasDecoding = engine::Texture::IsDecodingAhead();
  });
  engine::Scenes::Load(SceneNames::Welcome);
  ASSERT_TRUE(RunUntilInRealTime([&] { return wasDecoding.has_value(); }, 30));
  EXPECT_FALSE(*wasDecoding);
}

// The café is built under the title, whose frames the player only watches, with loading first; once it is
// ready, the player is about to play in it.
// And a window's frames come back to back meanwhile, paced from then on.
TEST_F(StartupTest, LoadingGoesFirstFromTheWelcomeUntilTheCafeIsReady) {
  LoadFirstScene();
  Step();
  bool isReady = false;
  bool isHeard = false;
  std::vector<std::tuple<bool, engine::ThreadPriority, bool>> frames;
  ASSERT_TRUE(RunUntil([&] {
    if (!isHeard && engine::ProjectContext::Get()) {
      isHeard = true;
      Signals()->Subscribe<SceneReadySignal>(lifetime, [&] { isReady = true; });
    }
    frames.emplace_back(isReady, Application::BackgroundLoadingPriority(), Application::AreFramesPaced());
    return bool(Find("playButton"));
  }));
  ASSERT_TRUE(isReady);
  for (const auto& [wasReady, priority, isPaced] : frames) {
    ASSERT_EQ(priority, wasReady ? engine::ThreadPriority::BelowNormal : engine::ThreadPriority::High)
        << (wasReady ? "once the café is ready" : "until the café is ready");
    ASSERT_EQ(isPaced, wasReady) << (wasReady ? "once the café is ready" : "until the café is ready");
  }
}

// The editor opens in the café's place, and is worked in: loading gives way to its frames from then on.
TEST_F(StartupTest, WhatOpensInsteadOfTheCafeIsWorkedInWithLoadingGivingWay) {
  Preloader::openInstead = SceneNames::Match3Editor;
  LoadFirstScene();
  const bool isOpened = RunUntil([] { return bool(engine::Scenes::Find(SceneNames::Match3Editor)); });
  Preloader::openInstead.clear();
  ASSERT_TRUE(isOpened);
  EXPECT_EQ(Application::BackgroundLoadingPriority(), engine::ThreadPriority::BelowNormal);
  EXPECT_TRUE(Application::AreFramesPaced());
}

// The café's start under the title counts its waits in frames: they pass at the start's rate, and the café's
// own rate begins when Play has taken the title away.
TEST_F(StartupTest, TheCafeBuildsUnderTheTitleAtTheStartsRateAndRunsAtItsOwnOnceAlone) {
  LoadFirstScene();
  Await("playButton");
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60) << "the café is built, and still under the title";

  Tap("AcceptButton");
  Tap("playButton");
  ASSERT_TRUE(RunUntil([] { return !engine::Scenes::Find(SceneNames::Preloader); }, 5));
  Step();
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
}

// Behind the whole fade after Play the title is hidden before it goes, and once it has gone what only it held
// is let go: its scene's template, for one, stayed built until the first level's switch.
TEST_F(StartupTest, PlayHidesTheTitleAndLetsGoOfWhatOnlyItHeld) {
  LoadFirstScene();
  Await("playButton");
  const std::weak_ptr<engine::SceneTemplate> title =
      engine::Assets::Find<engine::SceneTemplate>(SceneNames::Preloader);
  ASSERT_FALSE(title.expired());
  Tap("AcceptButton");
  drive::Tap("playButton");

  const auto titleCanvas = [] {
    const engine::Ref<engine::Scene> scene = engine::Scenes::Find(SceneNames::Preloader);
    if (!scene) return engine::Ref<engine::Node>();
    const auto canvas = std::ranges::find(scene->Roots(), "MainCanvas", &engine::Node::name);
    return canvas == scene->Roots().end() ? engine::Ref<engine::Node>()
                                          : engine::Ref<engine::Node>(canvas->get());
  };
  ASSERT_TRUE(RunUntil([] { return drive::Require("Fade")->GetScene().Name() == SceneNames::Main; }, 5));
  ASSERT_TRUE(titleCanvas()) << "the title goes in a later frame";
  EXPECT_FALSE(titleCanvas()->IsActive());

  ASSERT_TRUE(RunUntil([] { return !drive::Find("Fade"); }, 5));
  EXPECT_TRUE(title.expired());
}

}  // namespace
