/*
 * Runs one frame as a fixed sequence: the subscribers of each phase, and between them scene loads,
 * component starts and updates, and routines. Nearly every stretch runs inside a recorder scope,
 * so its time is booked under its name. The due time of the next fixed step and the waits put off
 * to the frame's end carry over between calls, until shutdown resets them.
 */
#include "engine/Loop.h"

#include "engine/FrameRecorder.h"
#include "engine/routines/FrameSlice.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

double nextFixedStep = Time::fixedStep;
std::vector<std::function<void()>> afterFrame;  // the waits asked in this frame

// Indexed by Phase, so the order must match the enum's.
constexpr std::array<std::string_view, static_cast<int>(Phase::Shutdown) + 1> phaseNames = {
    "replies", "input", "ticks", "tweens", "animation", "layout", "drawing", "end of frame", "shutdown"};

void Run(Phase phase) {
  const FrameRecorder::Scope scope(phaseNames[static_cast<int>(phase)]);
  Loop::On(phase).FireProtected();
}

// Names a part of the frame for the recorder.
template <class F>
void Timed(std::string_view name, F part) {
  const FrameRecorder::Scope scope(name);
  part();
}

}  // namespace

void Loop::Step() {
  FrameRecorder::BeginFrame();
  Time::BeginFrame();
  Run(Phase::Network);
  Run(Phase::Input);
  Timed("scene loads", Scenes::CarryOutRequests);
  Timed("starts", Lifecycle::Start);

  Timed("fixed steps", [] {
    // Catches up on the steps that came due: with a step of 0.02, a next of 0.10 and a clock at
    // 0.15, it resumes three times and leaves 0.16.
    for (; nextFixedStep <= Time::Now(); nextFixedStep += Time::fixedStep)
      scheduler::Resume(scheduler::Moment::FixedStep);
  });
  Timed("updates", Lifecycle::Update);
  Run(Phase::Tick);
  Timed("routines", [] { scheduler::Resume(scheduler::Moment::Update); });
  Timed("starts", Lifecycle::Start);

  Run(Phase::Tweens);
  Run(Phase::Animation);
  Timed("late updates", Lifecycle::LateUpdate);
  Timed("starts", Lifecycle::Start);  // nothing is drawn before it has started

  Run(Phase::Layout);
  Run(Phase::Draw);
  Timed("end-of-frame routines", [] { scheduler::Resume(scheduler::Moment::EndOfFrame); });
  Timed("destruction", Lifecycle::FinishFrame);
  Run(Phase::EndOfFrame);
  FrameRecorder::EndFrame();
  // The list is emptied before the calls, so a wait that asks for another adds it for the next
  // frame without disturbing this loop.
  for (const std::function<void()>& wait : std::exchange(afterFrame, {})) wait();
}

void Loop::AwaitAfterFrame(std::function<void()> wait) {
  // An empty function is dropped here, as calling it would throw.
  if (Time::IsStepped() && wait) afterFrame.push_back(std::move(wait));
}

Event<>& Loop::On(Phase phase) {
  static std::array<Event<>, static_cast<int>(Phase::Shutdown) + 1> events;
  return events[static_cast<int>(phase)];
}

void Loop::Shutdown() {
  Scenes::Shutdown();
  scheduler::StopAll();
  Lifecycle::FinishFrame();
  Lifecycle::FreeUnloaded();
  Run(Phase::EndOfFrame);
  Run(Phase::Shutdown);
  afterFrame.clear();
  Time::Reset();
  FrameSlice::Forget();
  nextFixedStep = Time::fixedStep;
}

}  // namespace engine
