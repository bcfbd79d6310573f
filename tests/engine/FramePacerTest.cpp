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

}  // namespace
}  // namespace engine
