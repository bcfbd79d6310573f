#include "engine/Loop.h"

#include "engine/routines/Scheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

double nextFixedStep = Time::fixedStep;

void Run(Phase phase) { Loop::On(phase).FireProtected(); }

}  // namespace

void Loop::Step() {
  Time::BeginFrame();
  Run(Phase::Network);
  Run(Phase::Input);
  Scenes::CarryOutRequests();
  Lifecycle::Start();

  for (; nextFixedStep <= Time::Now(); nextFixedStep += Time::fixedStep)
    scheduler::Resume(scheduler::Moment::FixedStep);
  Lifecycle::Update();
  Run(Phase::Tick);
  scheduler::Resume(scheduler::Moment::Update);
  Lifecycle::Start();

  Run(Phase::Tweens);
  Run(Phase::Animation);
  Lifecycle::LateUpdate();
  Lifecycle::Start();  // nothing is drawn before it has started

  Run(Phase::Layout);
  Run(Phase::Draw);
  scheduler::Resume(scheduler::Moment::EndOfFrame);
  Lifecycle::FinishFrame();
  Run(Phase::EndOfFrame);
}

Event<>& Loop::On(Phase phase) {
  static std::array<Event<>, static_cast<int>(Phase::Shutdown) + 1> events;
  return events[static_cast<int>(phase)];
}

void Loop::Shutdown() {
  Scenes::Shutdown();
  scheduler::StopAll();
  Lifecycle::FinishFrame();
  Run(Phase::EndOfFrame);
  Run(Phase::Shutdown);
  Time::Reset();
  nextFixedStep = Time::fixedStep;
}

}  // namespace engine
