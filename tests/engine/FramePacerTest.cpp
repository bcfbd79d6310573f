#include "engine/FramePacer.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FramePacerTest, KeepsTheRateFollowsAChangeAtOnceAndDoesNotHurryAfterALateFrame) {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  const FramePacer::Clock::time_point start{std::chrono::seconds(10)};
  FramePacer pacer;
  // When the frame that ends at `now` lets the next begin, in milliseconds from the start.
  const auto next = [&](double now, int rate) {
    return Milliseconds(pacer.Next(start + std::chrono::microseconds(int(now * 1e3)), rate) - start).count();
  };
  constexpr double near = 1e-3;
  EXPECT_NEAR(next(0, 30), 0, near);  // the first frame waits for nothing
  // Frames that end early begin on the rate's beat, however long they took.
  EXPECT_NEAR(next(5, 30), 33.333, near);
  EXPECT_NEAR(next(40, 30), 66.667, near);
  // A new rate counts from the frame that asked for it.
  EXPECT_NEAR(next(70, 60), 83.333, near);
  EXPECT_NEAR(next(84, 60), 100, near);
  // A frame that took three intervals is followed at once, and the beat starts again from there: no frames
  // come closer together to make up for those it lost.
  EXPECT_NEAR(next(150, 60), 150, near);
  EXPECT_NEAR(next(152, 60), 166.667, near);
  EXPECT_NEAR(next(170, 0), 183.333, near);  // no rate set: 60
}

// Of frames back to back, one is left undrawn while the next, as long as it so far, would still begin to draw
// within a sixtieth of the last shown; the first is shown, and one left undrawn ends a quarter of a sixtieth
// after it began at the soonest.
TEST(FramePacerTest, FramesBackToBackAreShownAtMostSixtyASecond) {
  const FramePacer::Clock::time_point start{std::chrono::seconds(10)};
  const auto at = [&](double milliseconds) {
    return start + std::chrono::microseconds(int(milliseconds * 1e3));
  };
  FramePacer pacer;
  EXPECT_FALSE(pacer.IsShownTooSoon(at(0), at(1)));
  pacer.NoteShown(at(8));
  struct Case {
    double began, drawing;
    bool isTooSoon;
  };
  for (const auto& [began, drawing, isTooSoon] : {
           Case{8, 9, true},       // left undrawn it ends at 12.2, and the next would draw at 13.2
           Case{12, 16, true},     // at 20.2, 4.5 ms before the sixtieth
           Case{18, 20, true},     // at 24.2, still within it
           Case{18, 21.5, false},  // at 25.7, past it
           Case{20, 21, false},    // at 25.2, past it for its soonest end
           Case{24, 25, false},    // drawing past it already
       }) {
    EXPECT_EQ(pacer.IsShownTooSoon(at(began), at(drawing)), isTooSoon) << began << " " << drawing;
  }
  pacer.NoteShown(at(30));
  EXPECT_TRUE(pacer.IsShownTooSoon(at(30), at(31)));
  EXPECT_EQ(FramePacer::SoonestEndUndrawn(at(30)) - at(30),
            std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::seconds(1)) / 240);
}

}  // namespace
}  // namespace engine
