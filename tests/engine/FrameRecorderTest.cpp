#include <thread>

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

  Step();
  EXPECT_EQ(FrameRecorder::Take().frames, 0);  // stopped
}

}  // namespace
}  // namespace engine
