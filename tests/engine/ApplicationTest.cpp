#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <semaphore>
#include <thread>

#include "engine/Application.h"
#include "tests/support/EngineTest.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ApplicationTest = EngineTest;

int OwnNiceness() { return getpriority(PRIO_PROCESS, gettid()); }

// Loading jobs on threads of their own, each of which goes on until it is let go.
class Jobs {
 public:
  explicit Jobs(int count) {
    for (int i = 0; i < count; ++i) {
      threads.emplace_back([this] {
        const LoadingJob turn;
        niceness = OwnNiceness();
        policy = sched_getscheduler(0);
        ++begun;
        leave.acquire();
      });
    }
  }
  Jobs(const Jobs&) = delete;
  Jobs& operator=(const Jobs&) = delete;
  ~Jobs() { leave.release(std::ssize(threads)); }

  // Whether that many have begun within a few seconds, and no more meanwhile.
  bool HaveBegun(int count) const {
    for (auto until = std::chrono::steady_clock::now() + 5s;
         begun < count && std::chrono::steady_clock::now() < until;)
      std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(20ms);  // for one too many to show
    return begun == count;
  }

  void LetOneGo() { leave.release(); }

  std::atomic<int> begun = 0;
  std::atomic<int> niceness = 0;  // of the last to begin
  std::atomic<int> policy = -1;   // its scheduling class

 private:
  std::counting_semaphore<> leave{0};
  std::vector<std::jthread> threads;  // last, so that they end before the rest goes
};

// One that waits for its turn is woken as soon as the priority lets it run, not only when a job before it
// ends: behind a curtain, the jobs asked while the player played would otherwise go one by one.
TEST_F(ApplicationTest, OnlySoManyLoadingJobsRunAtOnceAndThoseWaitingGoAsThePriorityRises) {
  EXPECT_EQ(Application::BackgroundLoadingPriority(), ThreadPriority::Normal);
  const int few = LoadingJob::LimitAt(ThreadPriority::BelowNormal);
  const int many = LoadingJob::LimitAt(ThreadPriority::High);
  ASSERT_LT(few, many);
  Application::SetBackgroundLoadingPriority(ThreadPriority::BelowNormal);
  Jobs jobs(many + 1);
  EXPECT_TRUE(jobs.HaveBegun(few));
  EXPECT_EQ(LoadingJob::Running(), few);
  Application::SetBackgroundLoadingPriority(ThreadPriority::High);
  EXPECT_TRUE(jobs.HaveBegun(many));
  jobs.LetOneGo();
  EXPECT_TRUE(jobs.HaveBegun(many + 1)) << "the last goes as one ends";
  EXPECT_EQ(LoadingJob::Running(), many);
}

// The main thread that waits for what a job makes lets every job go, the one that it waits for among them;
// a job of its own, run there for want of a thread, neither waits for its turn nor lowers it.
TEST_F(ApplicationTest, AWaitOfTheMainThreadLetsEveryJobGoAndItsOwnJobsNeverWait) {
  Application::SetBackgroundLoadingPriority(ThreadPriority::Low);
  const int few = LoadingJob::LimitAt(ThreadPriority::Low);
  Jobs jobs(few + 2);
  ASSERT_TRUE(jobs.HaveBegun(few));
  const int mainNiceness = OwnNiceness();
  {
    const LoadingJob own;
    EXPECT_EQ(OwnNiceness(), mainNiceness);
  }
  {
    const LoadingJob::Awaited awaited;
    EXPECT_TRUE(jobs.HaveBegun(few + 2));
  }
  EXPECT_EQ(OwnNiceness(), mainNiceness);
}

// The soak forks its games from a process that has loaded once: one forked while a loading thread held its
// turn has no such thread, and its own jobs still go.
TEST_F(ApplicationTest, AProcessForkedWhileAJobRanHasItsOwnJobsGo) {
  Application::SetBackgroundLoadingPriority(ThreadPriority::Low);
  const int few = LoadingJob::LimitAt(ThreadPriority::Low);
  const Jobs jobs(few);
  ASSERT_TRUE(jobs.HaveBegun(few));
  const pid_t child = fork();
  if (child == 0) {
    std::atomic<bool> isDone = false;
    std::thread job([&] {
      const LoadingJob turn;
      isDone = true;
    });
    for (int i = 0; i < 2000 && !isDone; ++i) std::this_thread::sleep_for(1ms);
    _exit(isDone ? 0 : 1);  // the thread, done or not, goes with the process
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A player may lower a thread but never raise it again, so that a loading thread runs lower for good, below
// the main thread and the renderer's threads, which the main thread makes, from its first job on; and in the
// batch class, which takes no core from the main thread as it wakes.
TEST_F(ApplicationTest, ALoadingThreadRunsBelowTheMainThread) {
  const int mainNiceness = OwnNiceness();
  if (mainNiceness >= 19) GTEST_SKIP() << "the test runs as low as a thread may";
  const Jobs jobs(1);
  ASSERT_TRUE(jobs.HaveBegun(1));
  EXPECT_GT(jobs.niceness, mainNiceness);
  EXPECT_EQ(jobs.policy, SCHED_BATCH);
  EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
}

// A thread starts on the core of the thread that made it, the main thread's for a load's: a loading thread
// moves to another core as it takes its first job, and may then use all of them again.
TEST_F(ApplicationTest, ALoadingThreadLeavesTheCoreThatItStartedOn) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  if (CPU_COUNT(&allowed) < 2) GTEST_SKIP() << "the test may use one core only";
  int before = -1, after = -1;
  cpu_set_t then;
  CPU_ZERO(&then);
  std::jthread([&] {
    before = sched_getcpu();
    const LoadingJob turn;
    after = sched_getcpu();
    sched_getaffinity(0, sizeof then, &then);
  }).join();
  EXPECT_NE(after, before);
  EXPECT_TRUE(CPU_EQUAL(&then, &allowed));
}

// A thread that runs one job after another, as the decoder of pictures does through a scene's many pages,
// lets one that asked for a turn meanwhile have the next, rather than take each again before it: the readers
// and the parses ahead waited so until its queue was empty.
TEST_F(ApplicationTest, TurnsAmongTheLoadingJobsComeInTheOrderAsked) {
  Application::SetBackgroundLoadingPriority(ThreadPriority::BelowNormal);
  ASSERT_EQ(LoadingJob::LimitAt(ThreadPriority::BelowNormal), 1);
  std::atomic<int> done = 0;
  std::jthread busy([&](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const LoadingJob turn;
      for (const auto until = std::chrono::steady_clock::now() + 1ms;
           std::chrono::steady_clock::now() < until;) {
      }
      ++done;
    }
  });
  while (done < 3) std::this_thread::sleep_for(1ms);
  std::atomic<int> doneWhenAsked = -1, doneWhenBegun = -1;
  std::jthread other([&] {
    doneWhenAsked = done.load();
    const LoadingJob turn;
    doneWhenBegun = done.load();
  });
  for (auto until = std::chrono::steady_clock::now() + 5s;
       doneWhenBegun < 0 && std::chrono::steady_clock::now() < until;)
    std::this_thread::sleep_for(1ms);
  ASSERT_GE(doneWhenBegun, 0) << "no turn in 5 s";
  EXPECT_LE(doneWhenBegun - doneWhenAsked, 10) << "jobs of the busy thread before its turn";
}

}  // namespace
}  // namespace engine
