#include "engine/Application.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "engine/Loop.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/File.h"

namespace engine {
namespace {

// How far below the main thread's niceness a loading thread runs. An unprivileged thread may lower itself but
// never rise again, so it is lowered once, for good, as it takes its first job. Not much further: at ten, on
// two cores that the renderer's threads kept busy, the decoder fell so far behind that a level's curtain
// stayed shut 521 frames, where it stays 21. Nor under the idle class, which would spare the main thread the
// ticks that it still waits beside them: a frame can wait for a loading job, and on cores that other programs
// keep busy such a thread would hardly run, nor can an unprivileged thread ever leave that class again.
constexpr int loadingNiceness = 3;
// Of the loading jobs, how many run at once at each priority, lowest first.
constexpr int jobsAtOnce[] = {1, 1, 2, 4};

struct State {
  bool isPaused = false;
  bool isFocused = true;
  bool isQuitting = false;
} state;

// Read on the loading threads.
std::atomic<ThreadPriority> backgroundLoadingPriority = ThreadPriority::Normal;
bool areFramesPaced = true;

// Turns come in the order asked: a thread that ends one job and asks for the next, as the decoder of
// pictures does through a scene's many pages, would otherwise take it again before those woken for it could,
// and the readers and parses ahead waited until its queue was empty, 300 to 560 jobs in a test.
struct Jobs {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int awaited = 0;  // waits of the main thread for a job
  std::uint64_t asked = 0;
  std::uint64_t begun = 0;     // of those asked, in their order
  Jobs* forkedFrom = nullptr;  // the parent's, kept: its lock and condition held threads that the child lacks
};
// Never destroyed: a thread that the exit finds waiting for its turn still finds it.
Jobs* jobs = new Jobs;

// A process forked while loading threads held their turns, or waited for them, has none of those threads: its
// count starts again from none, with a lock and a condition that no thread of it holds or waits on.
[[maybe_unused]] const bool isForkedWhole = [] {
  pthread_atfork([] { jobs->mutex.lock(); }, [] { jobs->mutex.unlock(); },
                 [] {
                   auto* const fresh = new Jobs;
                   fresh->awaited = jobs->awaited;
                   fresh->forkedFrom = jobs;
                   jobs = fresh;
                 });
  return true;
}();

thread_local int jobsHeld = 0;
thread_local bool isLowered = false;

bool IsMainThread() { return gettid() == getpid(); }

// Moves this thread to another of the cores that it may use, and lets it use them all again: a thread starts
// on the core of the thread that made it, the main thread's for a load's, and there the main thread then
// stood ready behind it for up to a tick of the scheduler (1 to 4.8 ms, 35 times in two minutes of four
// windows) while the other cores were idle. A thread that has moved stays where it is until the scheduler
// moves it.
void LeaveTheCoreMadeOn() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int here = sched_getcpu();
  if (here < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2 ||
      !CPU_ISSET(here, &allowed))
    return;
  cpu_set_t others = allowed;
  CPU_CLR(here, &others);
  if (sched_setaffinity(0, sizeof others, &others) == 0) sched_setaffinity(0, sizeof allowed, &allowed);
}

// To the main thread's niceness and that much more, unless it is there already: one made by a thread that
// was lowered is. And into the batch class, which never takes a core from another thread as it wakes: woken
// as a read or a decode came in, the decoder and the loading threads took the main thread's core, which then
// stood ready behind them for up to a tick of the scheduler. They still run as soon as a core is free.
void LowerThisThread() {
  if (sched_getscheduler(0) == SCHED_OTHER) {
    const sched_param none{};
    sched_setscheduler(0, SCHED_BATCH, &none);
  }
  errno = 0;
  const int main = getpriority(PRIO_PROCESS, getpid());
  const int own = getpriority(PRIO_PROCESS, gettid());
  if (errno != 0) return;
  const int lowered = std::min(main + loadingNiceness, 19);
  if (own < lowered) setpriority(PRIO_PROCESS, gettid(), lowered);
  LeaveTheCoreMadeOn();
}

void SetPriority(ThreadPriority priority) {
  {
    // Under the lock that those waiting test the limit in, so that none misses the change.
    const std::lock_guard lock(jobs->mutex);
    backgroundLoadingPriority = priority;
  }
  jobs->changed.notify_all();
}

void Reset() {
  state = {};
  SetPriority(ThreadPriority::Normal);
  areFramesPaced = true;
}

[[maybe_unused]] const bool isHooked = (Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), Reset), true);

template <class... Args>
void Broadcast(void (Component::*callback)(Args...), std::string_view name, Args... args) {
  for (const Ref<Component>& component : Scenes::FindAll<Component>()) {
    if (component && component->node->IsActive()) Lifecycle::Call(*component, callback, name, args...);
  }
}

}  // namespace

std::string_view Application::Version() { return APPLICATION_VERSION; }

void Application::SetPaused(bool paused) {
  if (std::exchange(state.isPaused, paused) == paused) return;
  Broadcast(&Component::OnApplicationPause, "OnApplicationPause", paused);
  PauseChanged().FireProtected(paused);
  if (paused) File::AwaitWrites();  // the system may end an application in the background without a word
}

void Application::SetFocused(bool focused) {
  if (std::exchange(state.isFocused, focused) == focused) return;
  Broadcast(&Component::OnApplicationFocus, "OnApplicationFocus", focused);
}

void Application::ReportLowMemory() { LowMemory().FireProtected(); }

bool Application::IsPaused() { return state.isPaused; }

void Application::Quit() { state.isQuitting = true; }

bool Application::IsQuitting() { return state.isQuitting; }

void Application::Close() {
  Quit();
  SetPaused(true);
  Broadcast(&Component::OnApplicationQuit, "OnApplicationQuit");
  Loop::Shutdown();
  File::AwaitWrites();
}

Event<bool>& Application::PauseChanged() {
  static Event<bool> event;
  return event;
}

Event<>& Application::LowMemory() {
  static Event<> event;
  return event;
}

void Application::SetBackgroundLoadingPriority(ThreadPriority priority) { SetPriority(priority); }

ThreadPriority Application::BackgroundLoadingPriority() { return backgroundLoadingPriority; }

void Application::SetFramesPaced(bool paced) { areFramesPaced = paced; }

bool Application::AreFramesPaced() { return areFramesPaced; }

// The main thread, where a job runs for want of a thread, neither waits nor is lowered.
LoadingJob::LoadingJob() : isCounted(jobsHeld++ == 0 && !IsMainThread()) {
  if (!isCounted) return;
  if (!std::exchange(isLowered, true)) LowerThisThread();
  {
    std::unique_lock lock(jobs->mutex);
    const std::uint64_t turn = jobs->asked++;
    jobs->changed.wait(lock, [turn] {
      return turn == jobs->begun &&
             (jobs->awaited > 0 || jobs->running < LimitAt(Application::BackgroundLoadingPriority()));
    });
    ++jobs->begun;
    ++jobs->running;
  }
  jobs->changed.notify_all();  // the next in turn may go too
}

LoadingJob::LoadingJob(WaitedFor) : isCounted(jobsHeld++ == 0 && !IsMainThread()) {
  if (!isCounted) return;
  if (!std::exchange(isLowered, true)) LowerThisThread();
  const std::lock_guard lock(jobs->mutex);
  ++jobs->running;
}

LoadingJob::~LoadingJob() {
  --jobsHeld;
  if (!isCounted) return;
  {
    const std::lock_guard lock(jobs->mutex);
    --jobs->running;
  }
  jobs->changed.notify_all();
}

LoadingJob::Awaited::Awaited() {
  {
    const std::lock_guard lock(jobs->mutex);
    ++jobs->awaited;
  }
  jobs->changed.notify_all();
}

LoadingJob::Awaited::~Awaited() {
  const std::lock_guard lock(jobs->mutex);
  --jobs->awaited;
}

int LoadingJob::LimitAt(ThreadPriority priority) { return jobsAtOnce[static_cast<int>(priority)]; }

int LoadingJob::Running() {
  const std::lock_guard lock(jobs->mutex);
  return jobs->running;
}

}  // namespace engine
