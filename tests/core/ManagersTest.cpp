#include <thread>

#include "core/config/GameConfigurationCollection.h"
#include "core/config/GameConfigurationManager.h"
#include "core/managers/StartTurns.h"
#include "core/utils/TimerHelper.h"
#include "engine/Application.h"
#include "engine/base/FrameTiming.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace engine;
using namespace quimbrell;
using testing::ElementsAre;

// Answers from the mounted content, when the test says so.
struct HeldLoader : IAssetLoader {
  bool IsReady() const override { return isReady; }
  RoutineHandle GettingReady() const override { return gettingReady; }
  bool IsBundleCached(const std::string& bundle) const override { return bundle != "missing"; }
  bool IsRequiredBundlesCached(const Requirement&, std::vector<std::string>&) const override { return true; }
  void LockAssetBundle(const std::string&, const std::string&) override {}
  void UnlockAssetBundle(const std::string&, const std::string&) override {}
  // This request and the three after it are dropped without an answer, so a manager that waits for
  // one would not finish its preload under this loader.
  void RequestBundle(const std::string&, const std::string&, AssetCallback<Bundle>) override {}
  void RequestAsset(TypeId, const std::string&, const std::string&, Answer) override {}
  void RequestAllAssets(TypeId, const std::string&, ListAnswer) override {}
  void RequestAssetWithSubAssets(TypeId, const std::string&, const std::string&, ListAnswer) override {}
  void RequestPrefetch(const std::string& bundle, Action<bool> answer) override {
    // The result is worked out when the request is made; only its delivery is held back.
    held.push_back(std::bind_front(answer, IsBundleCached(bundle)));
  }
  void RequestCollection(TypeId type, const std::string& name, Answer answer) override {
    // The collection is looked up at the request too, so its markup has to be added before the
    // manager asks.
    held.push_back(std::bind_front(answer, Assets::Find(type->name, name)));
  }

  void AnswerHeld() {
    // The list is emptied before the answers run. An answer may make a new request, which then
    // lands in the fresh list and waits for the next call instead of changing the list under the
    // loop.
    for (const auto& answer : std::exchange(held, {})) answer();
  }

  bool isReady = false;
  RoutineHandle gettingReady;
  std::vector<Action<>> held;
};

// Its second request is made from the answer to the first, and the answer to the second throws.
// This checks that the wait covers chained requests and survives a failing callback.
struct Pantry : BaseManager {
  Routine PreloadAssets() override {
    PrefetchAssetBundle("first",
                        [this](bool) { PrefetchAssetBundle("second", [](bool) { throw Error("spoilt"); }); });
    co_await WaitForAssets();
  }
  Routine InitializeManager() override {
    // A known length, which the duration timer is compared with.
    co_await Seconds(0.5);
    SetManagerReady();
  }
  void SaveData(bool) override { ++*saves; }

  // Shared, so that a test can still read the count after the container has destroyed the manager.
  std::shared_ptr<int> saves = std::make_shared<int>();
};

// As the bundle manager's are, its answer comes from a routine started with the request, a frame later.
struct LaterLoader : HeldLoader {
  void RequestPrefetch(const std::string&, Action<bool> answer) override {
    // The answer and the pointer are passed as parameters, which the coroutine keeps. Captures
    // would belong to the temporary lambda and be gone when the routine resumes.
    engine::Run(lifetime, [](Action<bool> answer, int* frame) -> Routine {
      co_await NextFrame();
      answer(true);
      *frame = Time::FrameCount();
    }(std::move(answer), &answeredFrame));
  }

  int answeredFrame = -1;
  Lifetime lifetime;
};

struct Larder : BaseManager {
  Routine PreloadAssets() override {
    PrefetchAssetBundle("first", [](bool) {});
    co_await WaitForAssets();
    // Noted as soon as the wait ends, to be compared with the frame of the answer.
    preloadedFrame = Time::FrameCount();
  }
  Routine InitializeManager() override {
    SetManagerReady();
    co_return;
  }

  int preloadedFrame = -1;
};

struct ManagersTest : EngineTest {
  // The timers are static and outlive a test, so what an earlier one recorded is cleared first.
  ManagersTest() { TimerHelper::Clear(); }

  template <class Manager>
  Ref<Manager> Bind() {
    const Ref<Container> container = ProjectContext::Create([](Container& c) {
      c.Bind<HeldLoader>().As<IAssetLoader>();
      c.Bind<Manager>();
    });
    // Kept by its concrete type, because the switch and the held answers are not part of the
    // interface.
    loader = container->Resolve<HeldLoader>();
    return container->Resolve<Manager>();
  }

  void Answer() {
    // Two frames let the manager notice the loader and make its requests; the one after the
    // release lets it resume.
    Step(2);
    loader->AnswerHeld();
    Step();
  }

  Ref<HeldLoader> loader;
};

TEST_F(ManagersTest, AManagerWaitsForTheLoaderAndForChainedRequestsAndSavesOnlyOnceReady) {
  const Ref<Pantry> pantry = Bind<Pantry>();
  const auto saves = pantry->saves;
  int activations = 0;
  engine::Run(lifetime, pantry->WaitForActivation([&] { ++activations; }));

  RunFor(1);
  // As long as the loader is not ready, the manager asks for nothing.
  EXPECT_TRUE(loader->held.empty());
  loader->isReady = true;
  // Releases "first", whose callback asks for "second". That request is now held, so the manager
  // is still not ready a second later.
  Answer();
  RunFor(1);
  EXPECT_FALSE(pantry->IsReady());
  // Pausing is a moment to save, but a manager that is not ready must not write its data.
  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_EQ(*saves, 0);

  Answer();
  // The exception from the callback is logged, and the manager still becomes ready.
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre(testing::HasSubstr("spoilt")));
  RunFor(1);
  EXPECT_EQ(activations, 1);
  // Only the half second of initialization counts, not the seconds spent waiting for the loader
  // and the answers.
  EXPECT_NEAR(TimerHelper::GetElapsedTime("Pantry_Duration"), 0.5, 0.05);

  Application::SetPaused(true);
  Application::SetPaused(false);
  EXPECT_EQ(*saves, 1);
  ProjectContext::Destroy();
  // Destroying the container saves once more, after the one save from the pause.
  EXPECT_EQ(*saves, 2);
}

TEST_F(ManagersTest, AManagerBeginsItsPreloadInTheFrameInWhichTheLoaderBecomesReady) {
  // The loader becomes ready at the end of a frame, after the manager has looked.
  Bind<Pantry>();
  int readyFrame = -1;
  // Stored before the first frame runs, so the manager can wait on this routine rather than look
  // again in the next frame.
  loader->gettingReady = engine::Run(lifetime, [](HeldLoader* held, int* frame) -> Routine {
    co_await Frames(2);
    co_await EndOfFrame();
    held->isReady = true;
    *frame = Time::FrameCount();
  }(loader.Get(), &readyFrame));
  while (readyFrame < 0) Step();
  // No step follows the frame in which the loader became ready, so the request must have been made
  // within it.
  EXPECT_EQ(loader->held.size(), 1u);
}

TEST_F(ManagersTest, AManagerEndsItsPreloadInTheFrameInWhichTheLastAnswerComes) {
  const Ref<Container> container = ProjectContext::Create([](Container& c) {
    c.Bind<LaterLoader>().As<IAssetLoader>();
    c.Bind<Larder>();
  });
  const Ref<LaterLoader> later = container->Resolve<LaterLoader>();
  const Ref<Larder> larder = container->Resolve<Larder>();
  later->isReady = true;
  EXPECT_TRUE(RunUntil([&] { return larder->preloadedFrame >= 0; }));
  // Looking once per frame could notice the answer a frame late; the wait has to end in the same
  // frame.
  EXPECT_EQ(larder->preloadedFrame, later->answeredFrame);
  EXPECT_TRUE(larder->IsReady());
}

// A preload that holds the main thread for 3 ms once its turn has come.
Routine Preload(std::string name, std::vector<std::string>* begun) {
  co_await StartTurns::Take();
  begun->push_back(fmt::format("{} {}", name, Time::FrameCount()));
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
}

// Where frames are timed, one preload as long as the last one passes the share, so each waits for the next
// frame, in the order asked, and one that ends while it waits gives up its turn; on the stepped clock alone
// all go at once.
TEST_F(ManagersTest, PreloadsTakeTurnsInTheOrderAskedAsManyInAFrameAsFitItsShare) {
  // Guards the numbers below: with a larger share, a and b would begin in the same frame.
  static_assert(StartTurns::share < 0.006, "two preloads of 3 ms must not fit in one frame");
  for (const bool isTimed : {true, false}) {
    CountWallTimeInFrames(isTimed);
    // Starts a fresh frame under the new setting, so that no time already spent counts against the
    // first preload.
    Step();
    const int first = Time::FrameCount();
    std::vector<std::string> begun;
    Lifetime dropped;
    engine::Run(lifetime, Preload("a", &begun));
    engine::Run(lifetime, Preload("b", &begun));
    engine::Run(dropped, Preload("c", &begun));
    engine::Run(lifetime, Preload("d", &begun));
    // With timed frames c is still waiting here and drops out, so d moves up to the third frame.
    // On the stepped clock c has already begun, and stays in the list.
    dropped.End();
    Step(3);
    // Back to the stepped clock before the checks, so that the setting does not leak into the next
    // round.
    CountWallTimeInFrames(false);
    if (isTimed) {
      EXPECT_THAT(begun, ElementsAre(fmt::format("a {}", first), fmt::format("b {}", first + 1),
                                     fmt::format("d {}", first + 2)));
    } else {
      EXPECT_THAT(begun, ElementsAre(fmt::format("a {}", first), fmt::format("b {}", first),
                                     fmt::format("c {}", first), fmt::format("d {}", first)));
    }
  }
}

TEST_F(ManagersTest, PrefetchingSeveralReportsOnceAndOnlyToALivingOwner) {
  HeldLoader held;
  std::vector<std::string> reports;
  const auto report = [&](const auto& loaded, const auto& failed) {
    reports.push_back(fmt::format("{} {}", loaded, failed));
  };
  AssetLoaderExtension::PrefetchAssetBundles(held, lifetime, {"a", "missing", "a"}, report);
  // An empty list gives no report at all, not an empty one.
  AssetLoaderExtension::PrefetchAssetBundles(held, lifetime, {}, report);
  // The temporary owner is gone by the end of this statement, before the answers come.
  AssetLoaderExtension::PrefetchAssetBundles(held, Lifetime(), {"b"}, report);
  held.AnswerHeld();
  // One report after the last of three answers. The bundle asked for twice is listed twice.
  EXPECT_THAT(reports, ElementsAre(R"(["a", "a"] ["missing"])"));
}

TEST_F(ManagersTest, ConfigurationOverridesDefaultsAndReportsWhatDoesNotParse) {
  AddMarkup(R"(<GameConfigurationCollection name="Settings"><Settings>
    <Setting name="count" value="1"/> <Setting name="count" value=" +7 "/> <Setting name="real" value="1,200.5"/>
    <Setting name="flag" value=" tRuE"/> <Setting name="one" value="1"/> <Setting name="list" value="[3,4]"/>
  </Settings></GameConfigurationCollection>)");
  const auto config = Bind<GameConfigurationManager>();
  const LogRecorder log;
  // Before the collection has come, a getter returns the default given and logs nothing.
  EXPECT_EQ(config->GetIntConfiguration("count", 3), 3);

  loader->isReady = true;
  Answer();
  ASSERT_TRUE(config->IsReady());
  // The later of two settings with the same name wins, and " +7 " is read with its spaces and
  // sign. Names are case-sensitive: "Count" silently gives the default.
  EXPECT_EQ(config->GetIntConfiguration("count", 3), 7);
  EXPECT_EQ(config->GetIntConfiguration("Count", 3), 3);
  EXPECT_EQ(config->GetFloatConfiguration("real", 0), 1200.5f);
  EXPECT_TRUE(config->GetBoolConfiguration("flag", false));
  EXPECT_THAT(config->GetListConfiguration<int>("list", {}), ElementsAre(3, 4));
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR), ElementsAre());

  // A setting that exists but does not parse gives the default and an error: "1,200.5" is no
  // integer, and "1" is no boolean.
  EXPECT_EQ(config->GetIntConfiguration("real", 3), 3);
  EXPECT_FALSE(config->GetBoolConfiguration("one", false));
  EXPECT_THAT(log.Messages(DevLogLevel::ERROR), ElementsAre("GameConfigurationEntity parse error: real",
                                                            "GameConfigurationEntity parse error: one"));
  EXPECT_EQ(log.dev.back().source, "GameConfigurationManager.GetBoolConfiguration");
}

TEST_F(ManagersTest, TimersAddUpTheirPhases) {
  for (const char* phase : {"Instantiate", "Process"}) {
    TimerHelper::StartTimer("AreaLoad", phase);
    RunFor(1);
    TimerHelper::EndTimer("AreaLoad", phase);
    RunFor(2);
  }
  TimerHelper::EndTimer("NeverStarted");

  const Json extra = TimerHelper::GetTimesAsExtra({"AreaLoad", "Other"});
  EXPECT_EQ(extra.size(), 2u);
  // From the first start to the last end: 1 + 2 + 1 seconds. The pause between the phases counts
  // here but not in "_Total", which adds up the phases alone, 1 + 1.
  EXPECT_NEAR(extra["AreaLoad"], 4, 0.1);
  EXPECT_NEAR(extra["AreaLoad_Details"]["Process"], 1, 0.1);
  EXPECT_NEAR(extra["AreaLoad_Details"]["_Total"], 2, 0.1);
  EXPECT_EQ(extra["AreaLoad_Details"]["_FinishCount"], 2);
  // Ending a timer that was not started records nothing, so it reads as -1.
  EXPECT_EQ(TimerHelper::GetElapsedTime("NeverStarted"), -1);
}

}  // namespace
