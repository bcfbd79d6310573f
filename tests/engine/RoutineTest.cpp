#include <thread>

#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/base/FrameTiming.h"
#include "engine/routines/FrameSlice.h"
#include "engine/routines/WithinFrame.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

using RoutineTest = EngineTest;

class Host : public Component {};

Routine After(Wait wait, Action<> then) {
  co_await std::move(wait);
  then();
}

Routine Loop(Action<> everyFrame) {
  while (true) {
    everyFrame();
    co_await NextFrame();
  }
}

Routine Nest(Routine inner, Action<> then) {
  co_await std::move(inner);
  then();
}

TEST_F(RoutineTest, EachWaitEndsInItsFrame) {
  Time::SetScale(0.5f);
  const std::pair<Wait, int> cases[] = {{Frames(0), 0},
                                        {NextFrame(), 1},
                                        {Frames(3), 3},
                                        {EndOfFrame(), 1},
                                        {Seconds(0), 1},
                                        {Seconds(0.1f), 12},
                                        {FixedStep(), 3},
                                        {RealSeconds(0.1f), 6},
                                        {Seconds(3.4e38), -1},
                                        {Until([] { return true; }), 0},
                                        {While([] { return Time::FrameCount() < 5; }), 5}};
  std::vector<int> ended(std::size(cases), -1);
  for (std::size_t i = 0; i < ended.size(); ++i) {
    engine::Run(lifetime, After(cases[i].first, [&, i] { ended[i] = Time::FrameCount(); }));
  }
  Step(20);
  for (std::size_t i = 0; i < ended.size(); ++i) EXPECT_EQ(ended[i], cases[i].second) << "case " << i;
}

TEST_F(RoutineTest, EndsWithItsOwnerEvenFromInside) {
  const Action<Host&, RoutineHandle> endings[] = {
      [](Host&, RoutineHandle self) { self.Stop(); },
      [](Host& host, RoutineHandle) { host.StopAllRoutines(); },
      [](Host& host, RoutineHandle) { host.node->SetActive(false), host.node->SetActive(true); },
      [](Host& host, RoutineHandle) { host.node->DestroyNow(); },
  };
  for (const auto& end : endings) {
    const Ref<Host> host = Node::Create("host")->Add<Host>();
    const auto token = std::make_shared<int>(0);
    RoutineHandle handle;
    handle = host->Run(
        Nest(After(NextFrame(), [&, token] { end(*host, handle), ++*token; }), [&] { *token = 99; }));
    Step(2);
    EXPECT_EQ(*token, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(token.use_count(), 1) << "the frames are freed";
  }
}

// Its routines' owner is ended with it outright, never looked for among the living owners: one renewed by
// StopAllRoutines still ends what was started after it.
TEST_F(RoutineTest, OneStartedAfterStopAllRoutinesEndsWithTheComponent) {
  const Ref<Host> host = Node::Create("host")->Add<Host>();
  host->StopAllRoutines();
  int steps = 0;
  const RoutineHandle handle = host->Run(Loop([&] { ++steps; }));
  host->node->DestroyNow();
  Step(2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(steps, 1);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotEndIt) {
  const Ref<Host> host = Node::Create("host")->Add<Host>();
  int steps = 0;
  host->Run(Loop([&] { ++steps; }));
  host->SetEnabled(false);
  Step(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, AnErrorPassesUpThroughNestingAndEndsOnlyThatRoutine) {
  std::string where;
  Log::Received().Subscribe(lifetime, [&](const LogMessage& message) { where = message.where; });
  bool wentOn = false;
  bool waiterWentOn = false;
  const RoutineHandle failing =
      engine::Run(lifetime, Nest(After(NextFrame(), [] { throw Error("boom"); }), [&] { wentOn = true; }));
  engine::Run(lifetime, [](RoutineHandle other, bool* done) -> Routine {
    co_await other;
    *done = true;
  }(failing, &waiterWentOn));
  Step(2);
  EXPECT_FALSE(wentOn);
  EXPECT_TRUE(waiterWentOn);
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre("boom"));
  EXPECT_THAT(where, testing::HasSubstr("After"));
}

TEST_F(RoutineTest, OneThatAwaitsAnotherGoesOnInTheFrameInWhichTheOtherEnds) {
  // The waiter comes first in every frame, before the other has run.
  RoutineHandle other;
  int wentOn = -1;
  engine::Run(lifetime, [](const RoutineHandle* awaited, int* frame) -> Routine {
    co_await NextFrame();
    co_await *awaited;
    *frame = Time::FrameCount();
  }(&other, &wentOn));
  other = engine::Run(lifetime, After(Frames(3), [] {}));
  Step(2);
  EXPECT_EQ(wentOn, -1);
  Step(3);
  EXPECT_EQ(wentOn, 3);
}

TEST_F(RoutineTest, AWaitWithinTheFrameIsTestedOnceAFrameAfterTheFramesRoutines) {
  // Three waiters come first, the first on the third: a later routine lets the third end in frame 2.
  bool isOpen = false;
  int tests = 0;
  std::vector<std::pair<std::string, int>> wentOn;
  const auto note = [&](std::string what) {
    return [&, what] { wentOn.emplace_back(what, Time::FrameCount()); };
  };
  engine::Run(lifetime,
              After(UntilWithinFrame([&] { return !wentOn.empty() && wentOn[0].first == "within"; }),
                    note("on the other")));
  engine::Run(lifetime, After(Until([&] { return isOpen; }), note("until")));
  engine::Run(lifetime, After(UntilWithinFrame([&] { return ++tests, isOpen; }), note("within")));
  engine::Run(lifetime, After(Frames(2), [&] { isOpen = true; }));
  EXPECT_EQ(tests, 1);
  Step();
  EXPECT_EQ(tests, 2);
  Step(3);
  EXPECT_EQ(tests, 3);
  EXPECT_THAT(wentOn,
              ElementsAre(std::pair("within", 2), std::pair("on the other", 2), std::pair("until", 3)));
}

TEST_F(RoutineTest, WaitsWithinTheFrameGoOnInTheFrameInWhichTheyComeToHoldEvenInTurns) {
  // The first waits for two that come after it in turn, the second of them for the first's first wait.
  bool isOpen = false;
  std::map<std::string, int> wentOn;
  const auto has = [&](std::string what) { return [&, what] { return wentOn.contains(what); }; };
  const auto note = [&](std::string what) { return [&, what] { wentOn.emplace(what, Time::FrameCount()); }; };
  engine::Run(lifetime, [](auto has, auto note) -> Routine {
    co_await UntilWithinFrame(has("opened"));
    note("first of two")();
    co_await UntilWithinFrame(has("after the first"));
    note("second of two")();
  }(has, note));
  engine::Run(lifetime, After(UntilWithinFrame([&] { return isOpen; }), note("opened")));
  engine::Run(lifetime, After(UntilWithinFrame(has("first of two")), note("after the first")));
  engine::Run(lifetime, After(Frames(2), [&] { isOpen = true; }));
  Step(4);
  EXPECT_THAT(wentOn, ElementsAre(std::pair("after the first", 2), std::pair("first of two", 2),
                                  std::pair("opened", 2), std::pair("second of two", 2)));
}

using TimeTest = EngineTest;

TEST_F(TimeTest, TheSteppedClocksFollowTheFrames) {
  const DateTime start = Time::UtcNow();
  Time::SetScale(20);
  EXPECT_EQ(Time::Scale(), 8);
  Time::SetScale(-1);
  EXPECT_EQ(Time::Scale(), 0);
  Time::SetScale(2);
  Step(60);
  EXPECT_EQ(Time::FrameCount(), 60);
  EXPECT_NEAR(Time::Now(), 2, 1e-9);
  EXPECT_NEAR(Time::Unscaled(), 1, 1e-9);
  EXPECT_FLOAT_EQ(Time::Delta(), 2 / 60.f);
  EXPECT_NEAR(ToSeconds(Time::UtcNow() - start), 1, 1e-5);

  Time::Skip(10);  // away, without frames
  EXPECT_NEAR(ToSeconds(Time::UtcNow() - start), 11, 1e-5);
  EXPECT_NEAR(Time::Now(), 2, 1e-9);

  AddMarkup(R"(<Scene name="Fresh"/>)");
  Scenes::Load("Fresh");
  Step(31);
  EXPECT_NEAR(Time::SinceSceneLoad(), 1, 1e-5);
}

TEST(RandomTest, RangesKeepToTheirBoundsAndRepeatBySeed) {
  RandomSource a(7), b(7);
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) {
    const int value = a.Range(-1, 3);
    EXPECT_EQ(value, b.Range(-1, 3));
    seen.insert(value);
  }
  EXPECT_THAT(seen, ElementsAre(-1, 0, 1, 2));
  EXPECT_EQ(a.Range(5, 5), 5);
}

// Builds in its second frame, nested in another routine.
struct Builder {
  static Routine Build() {
    co_await NextFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  static Routine Curtain() {
    co_await Build();
    co_await NextFrame();
  }
};

TEST_F(RoutineTest, TheFrameReportNamesTheRoutinesThatRanInAFrameByTheirClassAndFunction) {
  FrameRecorder::Start(1);
  engine::Run(lifetime, Builder::Curtain());
  Step(3);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();
  ASSERT_EQ(summary.longest.size(), 1u);
  const FrameRecorder::Frame& frame = summary.longest[0];
  const auto build = std::ranges::find(frame.stretches, "Builder::Build", &FrameRecorder::Stretch::name);
  ASSERT_NE(build, frame.stretches.end()) << FrameRecorder::Describe(summary);
  EXPECT_GE(build->seconds, 0.020);
  EXPECT_EQ(build->depth, 1) << "within the frame's routines";
  EXPECT_EQ(FrameRecorder::CauseOf(frame), "Builder::Build");
  // The routine that awaited it went on in the same frame, under its own name.
  EXPECT_NE(std::ranges::find(frame.stretches, "Builder::Curtain", &FrameRecorder::Stretch::name),
            frame.stretches.end());
}

// On the stepped clock a piece takes the time that it skips.
// Work in slices shares one account of the frame, counted from its start: the first piece of all in a frame
// never waits, and once one has run, work of every kind waits where the frame so far, with a piece as long as
// its longest, would pass its own share or that of any work run in the frame before it. Where frames are
// timed, a piece takes the wall time that it really takes, as in a window.
TEST_F(RoutineTest, FrameSlicesShareOneAccountOfTheFrameCountedFromItsStart) {
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  const auto taking = [](int milliseconds) {
    return [milliseconds] { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); };
  };
  FrameSlice readAhead(0.2), atlases(0.08);
  Step();
  taking(50)();  // the frame's own work
  EXPECT_FALSE(atlases.IsSpent()) << "the first piece of all in a frame never waits";
  atlases.Run(taking(40));
  EXPECT_TRUE(atlases.IsSpent()) << "90 ms of the frame have gone, past its 80";
  EXPECT_TRUE(readAhead.IsSpent()) << "the work run before it in the frame had a share of 80 ms";
  Step();
  readAhead.Run(taking(10));
  EXPECT_FALSE(readAhead.IsSpent()) << "20 ms of its 200";
  EXPECT_FALSE(atlases.IsSpent()) << "50 ms of its 80";
  Step();
  taking(150)();
  FrameSlice fresh(0.2);
  fresh.Run(taking(30));
  EXPECT_TRUE(fresh.IsSpent()) << "counted from the frame's start, 180 ms and one more of 30 pass 200";
  EXPECT_TRUE(fresh.Fits(0.001));
}

// Behind a curtain or under the title, work that can wait reaches further into each frame, a kind with a
// wider share of its own keeping it, and back to its own share as soon as the priority falls.
TEST_F(RoutineTest, AtHighPriorityWorkInSlicesReachesFurtherIntoTheFrame) {
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  constexpr double piece = 0.001;
  FrameSlice narrow(piece / 2), wide(FrameSlice::highReach * 4);
  Step();
  narrow.Run([] {});
  EXPECT_FALSE(narrow.Fits(piece));
  Application::SetBackgroundLoadingPriority(ThreadPriority::High);
  EXPECT_TRUE(narrow.Fits(piece));
  EXPECT_FALSE(narrow.Fits(FrameSlice::highReach));
  Application::SetBackgroundLoadingPriority(ThreadPriority::BelowNormal);
  EXPECT_FALSE(narrow.Fits(piece));
  Step();
  wide.Run([] {});
  Application::SetBackgroundLoadingPriority(ThreadPriority::High);
  EXPECT_TRUE(wide.Fits(FrameSlice::highReach * 2));
}

TEST_F(RoutineTest, OnTheSteppedClockAloneAFrameSliceSeesNoTimePassWithinAFrame) {
  FrameSlice unseen(0.008), other(0.004);
  unseen.Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
  EXPECT_FALSE(other.IsSpent());
  other.Run([] {});
  EXPECT_FALSE(other.IsSpent());
}

}  // namespace
}  // namespace engine
