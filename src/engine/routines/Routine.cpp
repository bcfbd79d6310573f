#include "engine/routines/Routine.h"

#include "engine/FrameRecorder.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/routines/Scheduler.h"
#include "engine/routines/WithinFrame.h"

namespace engine {

using scheduler::Moment;

namespace {

// What the frame report calls a routine: its class and function, as in "LoadingManager::BuildAhead", without
// its namespaces, return type and parameters.
std::string_view NameOf(const std::source_location& place) {
  std::string_view name = place.function_name();
  // The parameters are the last parentheses but for what follows them, such as const.
  for (int depth = 0, i = int(name.rfind(')')); i >= 0; --i) {
    depth += name[i] == ')' ? 1 : name[i] == '(' ? -1 : 0;
    if (depth == 0) {
      name = name.substr(0, i);
      break;
    }
  }
  std::string_view kept;
  for (int parts = 0; parts < 2 && !name.empty();) {
    const auto last = name.rfind("::");
    const std::string_view part = last == std::string_view::npos ? name : name.substr(last + 2);
    name = last == std::string_view::npos ? std::string_view() : name.substr(0, last);
    if (part.starts_with('(')) break;  // an anonymous namespace
    kept = kept.empty() ? part : std::string_view(part.data(), kept.data() + kept.size() - part.data());
    ++parts;
  }
  if (const auto returned = kept.rfind(' '); returned != std::string_view::npos)
    kept.remove_prefix(returned + 1);
  return kept;
}

// The condition of UntilWithinFrame, told apart by its type.
struct TestedWithinFrame {
  bool operator()() const { return condition(); }
  std::function<bool()> condition;
};

}  // namespace

// A started routine with those nested in it. Only Step resumes a frame and only a sweep destroys one, which
// is why a routine can stop itself or destroy its owner.
struct detail::Task : std::enable_shared_from_this<detail::Task> {
  bool IsRunning() const { return owner.IsAlive() && !stack.empty(); }

  void Step() {
    while (IsRunning()) {
      const Routine::Frame frame = stack.back().frame;
      wait.reset();
      isAwaitingAnother = false;
      {
        std::optional<FrameRecorder::Scope> named;
        if (FrameRecorder::IsRecording()) named.emplace(NameOf(frame.promise().place));
        frame.resume();
      }
      if (frame.done()) {
        Return(frame.promise().error, frame.promise().place);
      } else if (wait) {
        waitFrame = Time::FrameCount();
        const bool mayBeOver = wait->kind == Wait::Kind::Condition || wait->kind == Wait::Kind::Frame;
        if (!mayBeOver || !IsRunning() || !IsOver()) return;
      }
    }
    ResumeThoseAwaiting();
  }

  bool IsDue(Moment moment) {
    if (!IsRunning() || !wait) return false;
    if (wait->kind == Wait::Kind::EndOfFrame) return moment == Moment::EndOfFrame;
    if (wait->kind == Wait::Kind::FixedStep) return moment == Moment::FixedStep;
    return moment == Moment::Update && Time::FrameCount() > waitFrame && !IsTestedLate() && IsOver();
  }

  // After the frame's routines rather than in its turn among them: once a frame, as any condition, and again
  // whenever others that waited within the frame went on, even if it began to wait in this frame.
  bool IsDueLate(bool isRetest) {
    return IsRunning() && wait && IsTestedLate() && (isRetest || Time::FrameCount() > waitFrame) && IsOver();
  }

  void Push(Routine routine) {
    routine.frame.promise().task = this;
    stack.push_back(std::move(routine));
  }

  Owner owner;
  std::optional<Wait> wait;
  bool isAwaitingAnother = false;  // its wait is for another routine to end

 private:
  bool IsTestedLate() const {
    return wait->kind == Wait::Kind::Condition && wait->condition.target<TestedWithinFrame>();
  }

  bool IsOver() {
    constexpr double slack = 1e-6;  // so that 0.1f seconds is six frames of 1/60 and not seven
    if (wait->kind == Wait::Kind::Frame) return Time::FrameCount() >= wait->until;
    if (wait->kind == Wait::Kind::ScaledTime) return Time::Now() + slack >= wait->until;
    if (wait->kind == Wait::Kind::RealTime) return Time::Unscaled() + slack >= wait->until;
    try {
      return wait->condition();
    } catch (...) {
      stack.back().frame.promise().error = std::current_exception();  // thrown again at the co_await
      return true;
    }
  }

  // As a nested routine's would, they go on in the frame in which it ended, rather than in the next one.
  static void ResumeThoseAwaiting();

  void Return(std::exception_ptr error, std::source_location place) {
    stack.pop_back();
    if (!error) return;
    if (error != lastError) {
      lastError = error;
      errorPlace = place;
    }
    if (stack.empty()) return Log::Exception(error, Describe(errorPlace));
    stack.back().frame.promise().error = error;
  }

  std::vector<Routine> stack;
  int waitFrame = 0;
  std::exception_ptr lastError;
  std::source_location errorPlace;  // the innermost routine that lastError came from
};

namespace {

std::vector<std::shared_ptr<detail::Task>> tasks;
std::vector<std::weak_ptr<detail::Task>> awaitingOthers;

constexpr int lateRoundsKept = 8;  // a frame's, against waits that would let each other go on for ever

// Those that wait within the frame, which the frame's routines may have let end. One that goes on may let
// another end in turn, before or after it in the list, or itself wait again on what a later one then does:
// the waits are tested again, all of them, for as long as some go on.
void ResumeThoseDueLate() {
  bool isResumed = true;
  for (int round = 0; isResumed && round < lateRoundsKept; ++round) {
    isResumed = false;
    for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
      // A copy, not a reference: the step may start routines, which moves the list, or end this one's owner.
      // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
      const std::shared_ptr<detail::Task> task = tasks[i];
      if (!task->IsDueLate(round > 0)) continue;
      task->Step();
      isResumed = true;
    }
  }
}

}  // namespace

void Routine::Suspension::await_resume() const {
  if (promise->error) std::rethrow_exception(std::exchange(promise->error, nullptr));
}

Routine::Suspension Routine::promise_type::await_transform(Wait wait) {
  task->wait = std::move(wait);
  return {{}, this};
}

Routine::Suspension Routine::promise_type::await_transform(Routine nested) {
  task->Push(std::move(nested));
  return {{}, this};
}

Routine::Suspension Routine::promise_type::await_transform(RoutineHandle running) {
  const Suspension suspension = await_transform(Until([running] { return !running.IsRunning(); }));
  task->isAwaitingAnother = true;
  awaitingOthers.push_back(task->weak_from_this());
  return suspension;
}

void detail::Task::ResumeThoseAwaiting() {
  if (awaitingOthers.empty()) return;
  const auto isDue = [](const std::shared_ptr<Task>& waiting) {
    return waiting && waiting->isAwaitingAnother && waiting->IsRunning() && waiting->IsOver();
  };
  std::vector<std::shared_ptr<Task>> due;
  for (const std::weak_ptr<Task>& waiting : awaitingOthers) {
    if (auto task = waiting.lock(); isDue(task)) due.push_back(std::move(task));
  }
  std::erase_if(awaitingOthers, [](const std::weak_ptr<Task>& waiting) {
    const auto task = waiting.lock();
    return !task || !task->isAwaitingAnother || !task->IsRunning();
  });
  // One may have gone on already, as another that it let end resumed it.
  for (const std::shared_ptr<Task>& task : due) {
    if (isDue(task)) task->Step();
  }
}

bool RoutineHandle::IsRunning() const {
  const auto running = task.lock();
  return running && running->IsRunning();
}

void RoutineHandle::Stop() const {
  if (const auto running = task.lock()) running->owner = {};
}

RoutineHandle Run(Owner owner, Routine routine) {
  const auto task = tasks.emplace_back(std::make_shared<detail::Task>());
  task->owner = owner;
  task->Push(std::move(routine));
  task->Step();
  return RoutineHandle(task);
}

Wait NextFrame() { return Frames(1); }
Wait Frames(int count) { return {Wait::Kind::Frame, static_cast<double>(Time::FrameCount()) + count}; }
Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
Wait FixedStep() { return {Wait::Kind::FixedStep}; }
Wait Seconds(double seconds) { return {Wait::Kind::ScaledTime, Time::Now() + seconds}; }
Wait RealSeconds(double seconds) { return {Wait::Kind::RealTime, Time::Unscaled() + seconds}; }
Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

Wait UntilWithinFrame(std::function<bool()> condition) {
  return Until(TestedWithinFrame{std::move(condition)});
}

Wait While(std::function<bool()> condition) {
  return Until([condition = std::move(condition)] { return !condition(); });
}

void scheduler::Resume(Moment moment) {
  for (std::size_t i = 0, count = tasks.size(); i < count; ++i) {
    detail::Task& task = *tasks[i];
    if (task.IsDue(moment)) task.Step();
  }
  if (moment == Moment::Update) ResumeThoseDueLate();
  if (moment != Moment::EndOfFrame) return;

  // A dying frame's destructors may start routines, so the list is in order before any of them runs.
  std::vector<std::shared_ptr<detail::Task>> ended;
  for (auto& task : tasks) {
    if (!task->IsRunning()) ended.push_back(std::move(task));
  }
  std::erase(tasks, nullptr);
}

void scheduler::StopAll() {
  std::exchange(tasks, {});
  awaitingOthers.clear();
}

}  // namespace engine
