#include <sched.h>

#include <atomic>
#include <ctime>
#include <set>
#include <thread>

#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

using FrameRecorderTest = EngineTest;

// Sleeps in the frames that it is told of, inside a stretch of its own.
class Sleeper : public Component {
 public:
  std::map<int, std::chrono::milliseconds> naps;

 private:
  void OnUpdate() override {
    const auto nap = naps.find(++frame);
    if (nap == naps.end()) return;
    const FrameRecorder::Scope scope("nap");
    FrameRecorder::Note("a nap");
    FrameRecorder::Note("a nap");
    std::this_thread::sleep_for(nap->second);
  }

  int frame = 0;
};

TEST_F(FrameRecorderTest, NamesTheLongestFramesAndWhatRanInThem) {
  Step();  // before the recording: not counted
  const auto sleeper = Node::Create("sleeper")->Add<Sleeper>();
  sleeper->naps = {{3, 30ms}, {5, 20ms}, {8, 1ms}};
  FrameRecorder::Start(2);
  Step(10);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();

  EXPECT_EQ(summary.frames, 10);
  EXPECT_GE(summary.overBudget, 2);  // a busy machine may hold back another
  ASSERT_EQ(summary.longest.size(), 2u);
  EXPECT_GE(summary.longest[1].seconds, 0.020);
  EXPECT_GE(summary.longest[0].seconds, summary.longest[1].seconds);
  // A busy machine may stretch any frame, but the longest nap is among those kept, within the updates.
  const auto isLongNap = [](const FrameRecorder::Stretch& s) {
    return s.name == "nap" && s.depth == 1 && s.seconds >= 0.030;
  };
  EXPECT_TRUE(std::ranges::any_of(
      summary.longest, [&](const auto& frame) { return std::ranges::any_of(frame.stretches, isLongNap); }));
  const std::string report = FrameRecorder::Describe(summary);
  EXPECT_THAT(report, HasSubstr(fmt::format("10 frames, {} over 16.7 ms", summary.overBudget)));
  EXPECT_THAT(report, HasSubstr("\n  updates "));
  EXPECT_THAT(report, HasSubstr("\n    nap "));
  // The 30 ms nap's frame is over budget by it, whatever else a busy machine held back.
  EXPECT_GE(summary.causes.at("nap"), 1);
  EXPECT_EQ(summary.noted, (std::map<std::string, std::vector<int>>{{"a nap", {3, 5, 8}}}));  // once a frame
  EXPECT_THAT(report, HasSubstr("over 16.7 ms by cause: "));

  Step();
  EXPECT_EQ(FrameRecorder::Take().frames, 0);  // stopped
}

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Spins on the processor in the frames that it is told of, counting what it "drew".
class Spinner : public Component {
 public:
  std::set<int> frames;

 private:
  void OnUpdate() override {
    if (!frames.contains(++frame)) return;
    FrameRecorder::Count("quads", 3);
    FrameRecorder::Count("pixels", 100);
    FrameRecorder::Count("quads", 4);
    // Until its own thread has run that long, however busy the machine.
    const double end = ThreadSeconds() + 0.040;
    while (ThreadSeconds() < end) {
    }
  }

  int frame = 0;
};

// A frame says what it drew, what the process ran in it and of that its own thread, and how long its thread
// stood ready while another held its core, which tells a frame of much work from one held back from outside.
TEST_F(FrameRecorderTest, SaysWhatAFrameDrewWhatItRanAndHowLongItWaitedForACore) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &before)) continue;
    CPU_SET(cpu, &one);
    break;
  }
  const auto spinner = Node::Create("spinner")->Add<Spinner>();
  spinner->frames = {2, 3};
  FrameRecorder::Start(3);
  Step(2);
  // From frame 3 on another thread spins on the same core.
  std::atomic<bool> isDone = false;
  ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
  std::thread rival([&] {
    sched_setaffinity(0, sizeof(one), &one);
    while (!isDone) {
    }
  });
  Step();
  isDone = true;
  rival.join();
  sched_setaffinity(0, sizeof(before), &before);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();

  const auto frame = [&](int number) {
    return *std::ranges::find(summary.longest, number, &FrameRecorder::Frame::number);
  };
  using Counts = std::vector<std::pair<std::string, long long>>;
  EXPECT_EQ(frame(2).counts, (Counts{{"quads", 7}, {"pixels", 100}}));
  EXPECT_TRUE(frame(1).counts.empty());
  EXPECT_EQ(summary.counts, (std::map<std::string, long long>{{"pixels", 200}, {"quads", 14}}));
  // 40 ms spun in each, and in the second the rival's time as well, which the main thread waited through.
  EXPECT_GE(frame(2).processorSeconds, 0.040);
  EXPECT_GE(frame(3).processorSeconds, 0.040);
  EXPECT_GE(frame(3).waitingSeconds, 0.010);
  // The rival's time is the process's, not the main thread's.
  EXPECT_GE(frame(2).mainThreadSeconds, 0.040);
  EXPECT_GE(frame(3).mainThreadSeconds, 0.040);
  EXPECT_GE(frame(3).processorSeconds - frame(3).mainThreadSeconds, 0.005);
  EXPECT_THAT(FrameRecorder::Describe(summary),
              HasSubstr("\ndrawn in a frame on average: 66 pixels, 4 quads\n"));
  EXPECT_THAT(
      FrameRecorder::Describe(summary),
      testing::MatchesRegex(
          "(.|\n)*\nframe 2: [0-9.]+ ms, by updates\n  processor [0-9.]+ ms, main thread [0-9.]+ ms, waiting "
          "for a core [0-9.]+ ms, 7 quads, 100 pixels\n(.|\n)*"));
}

// Of the frames over budget, those whose own thread ran the most are kept apart from the longest on the wall
// clock: a frame that only waited has none of it, however long it took.
TEST_F(FrameRecorderTest, KeepsTheFramesOverBudgetWhoseMainThreadRanTheMost) {
  const auto sleeper = Node::Create("sleeper")->Add<Sleeper>();
  sleeper->naps = {{2, 60ms}};
  const auto spinner = Node::Create("spinner")->Add<Spinner>();
  spinner->frames = {4};
  FrameRecorder::Start(1);
  Step(5);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();

  ASSERT_EQ(summary.busiest.size(), 1u);
  EXPECT_EQ(summary.busiest[0].number, 4);
  EXPECT_GE(summary.busiest[0].mainThreadSeconds, 0.040);
}

// The report names the busiest apart from the longest, unless they are among them, and a run's parts add up
// to its busiest.
TEST(FrameRecorderBusiestTest, AreNamedApartFromTheLongestAndAddedUpAcrossParts) {
  const FrameRecorder::Frame napped{.number = 2, .seconds = 0.060, .mainThreadSeconds = 0.001};
  const FrameRecorder::Frame spun{.number = 4, .seconds = 0.045, .mainThreadSeconds = 0.040};
  FrameRecorder::Summary part{.frames = 5, .overBudget = 2, .longest = {napped}, .busiest = {spun}};
  EXPECT_THAT(FrameRecorder::Describe(part),
              testing::MatchesRegex("(.|\n)*\nframe 2: 60.00 ms(.|\n)*\nof those over 16.7 ms, the main "
                                    "thread's busiest:\nframe 4: 45.00 ms(.|\n)*"));
  part.busiest = {napped};
  EXPECT_THAT(FrameRecorder::Describe(part), testing::Not(HasSubstr("busiest")));

  FrameRecorder::Summary whole;
  FrameRecorder::Add(whole, {.busiest = {spun}}, 1);
  FrameRecorder::Add(whole, {.busiest = {{.number = 9, .seconds = 0.020, .mainThreadSeconds = 0.018}}}, 1);
  ASSERT_EQ(whole.busiest.size(), 1u);
  EXPECT_EQ(whole.busiest[0].number, 4);
}

TEST(FrameRecorderShownTest, CountsTheTimesBetweenFramesShownByRateWithThoseThatMissedARefresh) {
  FrameRecorder::NoteShown(60);  // not recording
  FrameRecorder::Start();
  FrameRecorder::NoteShown(60);  // the first shown only starts the count
  FrameRecorder::NoteShown(60);
  std::this_thread::sleep_for(60ms);
  FrameRecorder::NoteShown(30);  // late for the 60 a second asked for before it
  FrameRecorder::NoteShown(30);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();

  ASSERT_EQ(summary.shown.size(), 2u);
  const FrameRecorder::Shown& at60 = summary.shown.at(60);
  EXPECT_EQ(at60.intervals, 2);
  EXPECT_EQ(at60.missed, 1);
  EXPECT_GE(at60.longestSeconds, 0.060);
  EXPECT_GE(at60.totalSeconds, at60.longestSeconds);
  // A busy machine would have to hold the thread back for 42 ms to make this one late.
  EXPECT_EQ(summary.shown.at(30).intervals, 1);
  EXPECT_EQ(summary.shown.at(30).missed, 0);
  const std::string report = FrameRecorder::Describe(summary);
  EXPECT_THAT(report, HasSubstr("\nshown at 60 a second: 2 frames, "));
  EXPECT_THAT(report, HasSubstr(" ms apart on average, 1 (50.00 %) with a refresh missed, at most "));
  EXPECT_THAT(report, HasSubstr("\nshown at 30 a second: 1 frames, "));
}

// A window paused or minimised shows nothing: the first frame it shows again is not timed from the last one
// before, as a frame that missed its refresh by the whole pause.
TEST(FrameRecorderShownTest, APauseIsNotCountedAsTheTimeBetweenTwoFramesShown) {
  FrameRecorder::Start();
  FrameRecorder::NoteShown(60);
  Application::SetPaused(true);
  std::this_thread::sleep_for(60ms);
  Application::SetPaused(false);
  FrameRecorder::NoteShown(60);
  FrameRecorder::NoteShown(60);
  const FrameRecorder::Summary summary = FrameRecorder::Take();
  FrameRecorder::Stop();

  ASSERT_EQ(summary.shown.size(), 1u);
  EXPECT_EQ(summary.shown.at(60).intervals, 1);
  EXPECT_EQ(summary.shown.at(60).missed, 0);
  EXPECT_LT(summary.shown.at(60).longestSeconds, 0.060);
}

TEST(FrameRecorderCauseTest, IsWhatTookTheMostOfTheFrameItself) {
  using Stretches = std::vector<FrameRecorder::Stretch>;
  const struct {
    std::string_view what;
    double frameSeconds;
    Stretches stretches;
    std::string cause;
  } cases[] = {
      {"the innermost", 0.030, {{"updates", 0, 0.025}, {"nap", 1, 0.020}}, "nap"},
      {"the outer one's own time",
       0.030,
       {{"updates", 0, 0.028}, {"nap", 1, 0.008}, {"doze", 1, 0.008}},
       "updates"},
      {"a deeper one against its parent's siblings",
       0.030,
       {{"drawing", 0, 0.012}, {"routines", 0, 0.017}, {"build", 1, 0.015}, {"save", 2, 0.013}},
       "save"},
      {"a detail for the stretch round it",
       0.030,
       {{"drawing", 0, 0.010}, {"area build", 0, 0.019}, {"Area_3", 1, 0.018, true}},
       "area build"},
      {"the same name's times together",
       0.030,
       {{"starts", 0, 0.007}, {"drawing", 0, 0.010}, {"starts", 0, 0.007}},
       "starts"},
      {"the time outside them", 0.030, {{"drawing", 0, 0.005}}, "outside the stretches"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FrameRecorder::CauseOf({.seconds = c.frameSeconds, .stretches = c.stretches}), c.cause)
        << c.what;
  }
}

TEST(FrameRecorderCauseTest, PartsAddUpWithTheirCausesAndLongest) {
  FrameRecorder::Summary whole{.frames = 10, .overBudget = 2, .totalSeconds = 0.2, .causes = {{"save", 2}}};
  const FrameRecorder::Frame saved{.number = 3, .seconds = 0.040, .stretches = {{"save", 0, 0.035}}};
  whole.longest = {saved, {.number = 4, .seconds = 0.020}};
  whole.longestOfCause = {{"save", saved}};
  FrameRecorder::Summary part{
      .frames = 5, .overBudget = 3, .totalSeconds = 0.1, .causes = {{"save", 1}, {"decode", 2}}};
  part.longest = {{.number = 12, .seconds = 0.030, .stretches = {{"save", 0, 0.025}}}};
  // Behind the longest, as a slow renderer's frames may hold it.
  part.longestOfCause = {{"save", part.longest[0]},
                         {"decode", {.number = 14, .seconds = 0.025, .stretches = {{"decode", 0, 0.020}}}}};
  part.noted = {{"a picture left out", {12, 13, 15, 16}}};
  part.stretchSeconds = {{"showing", 0.15}, {"painting", 0.06}};
  whole.stretchSeconds = {{"showing", 0.15}};
  whole.counts = {{"quads", 1000}};
  part.counts = {{"quads", 500}, {"pixels", 3000}};
  whole.shown = {{30, {.intervals = 4, .missed = 1, .totalSeconds = 0.15, .longestSeconds = 0.05}}};
  part.shown = {{30, {.intervals = 2, .missed = 1, .totalSeconds = 0.09, .longestSeconds = 0.06}},
                {60, {.intervals = 3, .totalSeconds = 0.05, .longestSeconds = 0.02}}};
  FrameRecorder::Add(whole, part, 2);
  EXPECT_EQ(whole.frames, 15);
  EXPECT_EQ(whole.overBudget, 5);
  EXPECT_DOUBLE_EQ(whole.totalSeconds, 0.3);
  EXPECT_EQ(whole.causes, (std::map<std::string, int>{{"decode", 2}, {"save", 3}}));
  ASSERT_EQ(whole.longest.size(), 2u);
  EXPECT_EQ(whole.longest[1].number, 12);
  EXPECT_EQ(whole.longestOfCause.at("save").number, 3);
  EXPECT_EQ(whole.longestOfCause.at("decode").number, 14);
  EXPECT_EQ(whole.shown.at(30).intervals, 6);
  EXPECT_EQ(whole.shown.at(30).missed, 2);
  EXPECT_DOUBLE_EQ(whole.shown.at(30).totalSeconds, 0.24);
  EXPECT_DOUBLE_EQ(whole.shown.at(30).longestSeconds, 0.06);
  EXPECT_EQ(whole.shown.at(60).intervals, 3);
  EXPECT_EQ(whole.counts, (std::map<std::string, long long>{{"pixels", 3000}, {"quads", 1500}}));
  const std::string report = FrameRecorder::Describe(whole);
  EXPECT_THAT(report,
              HasSubstr("over 16.7 ms by cause: save 3, decode 2\na frame on average: showing 20.00 ms, "
                        "painting 4.00 ms\ndrawn in a frame on average: 200 pixels, 100 quads\n4 frames with "
                        "a picture left out: 12 13 15 16\n"));
  EXPECT_THAT(report,
              HasSubstr("\nframe 3: 40.00 ms, by save\n  save 35.00 ms\nframe 12: 30.00 ms, by save\n"));
  EXPECT_THAT(report, testing::EndsWith("the longest of each other cause:\nframe 14: 25.00 ms, by decode\n"
                                        "  decode 20.00 ms\n"));
}

}  // namespace
}  // namespace engine
