#include "engine/Loop.h"

#include <atomic>
#include <thread>

#include "engine/FrameRecorder.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using testing::ElementsAre;

using LoopTest = EngineTest;

// On the stepped clock a wait asked in a frame comes once that frame has ended, its recording included, and
// before the next begins, which then finds the other thread's work done without having waited for it.
TEST_F(LoopTest, AWaitAskedInAFrameComesBetweenItAndTheNext) {
  std::vector<std::string> order;
  std::atomic<bool> isDone = false;
  std::thread worker;
  bool isStarted = false;
  const Lifetime listening;  // ends before the locals that its listeners capture
  Loop::On(Phase::Network).Subscribe(listening, [&] {
    order.push_back(isDone ? "a frame after the work" : "a frame before it");
    if (std::exchange(isStarted, true)) return;
    worker = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      isDone = true;
    });
    Loop::AwaitAfterFrame([&] { worker.join(); });
  });
  Loop::On(Phase::EndOfFrame).Subscribe(listening, [&] { order.push_back("its end"); });
  FrameRecorder::Start(4);
  Step(2);
  const FrameRecorder::Summary frames = FrameRecorder::Take();
  FrameRecorder::Stop();

  EXPECT_THAT(order, ElementsAre("a frame before it", "its end", "a frame after the work", "its end"));
  ASSERT_EQ(frames.frames, 2);
  // Far more than a busy machine holds a frame of nothing back, and less than the work.
  for (const FrameRecorder::Frame& frame : frames.longest) EXPECT_LT(frame.seconds, 0.25) << frame.number;
}

}  // namespace
}  // namespace engine
