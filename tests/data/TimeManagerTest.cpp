/*
 * Checks timers over running time, pauses, restarts and kills, with Kitchen as the listener that
 * notes each finish. The fixture starts the game in its constructor, and ComeBackAfter quits, lets
 * time pass and starts it again from the save. After such a return a timer reports nothing until a
 * test binds it to the client once more, and what fell due in between is then reported at once.
 */
#include "data/timers/TimeManager.h"

#include "backend/sdk/Timestamp.h"
#include "engine/storage/Preferences.h"
#include "tests/data/StoreTest.h"

namespace quimbrell {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::ElementsAre;

struct Kitchen : engine::Component, ITimeRegister {
  void onTimeFinish(const std::string& key, int callTimes) override {
    finished.push_back(fmt::format("{} x{}", key, callTimes));
    // The callback serves one finish and not the next, so a timer that it starts under the same
    // key does not start yet another when it ends.
    engine::CallOnce(then);
  }

  std::vector<std::string> finished;
  engine::Action<> then;
};

class TimeManagerTest : public StoreTest {
 protected:
  TimeManagerTest() {
    bindMore = [](engine::Container& container) {
      container.Bind<TimeManager>();
      container.Bind<Kitchen>();
    };
    StartTimers();
  }

  void StartTimers() {
    StartStore();
    Start<TimeManager>();
    // Each start fetches these references again, as those from the run before belong to objects
    // that the new run does not use.
    timers = Get<TimeManager>();
    kitchen = Get<Kitchen>();
    client = kitchen->node;
  }

  void ComeBackAfter(double seconds) {
    Quit();
    Away(seconds);
    StartTimers();
  }

  // Empties the list as it reads it, so each check sees just the finishes since the check before.
  std::vector<std::string> TakeFinished() { return std::exchange(kitchen->finished, {}); }

  engine::Ref<TimeManager> timers;
  engine::Ref<Kitchen> kitchen;
  engine::Ref<engine::Node> client;
};

TEST_F(TimeManagerTest, TimersLieDormantAfterARestartAndCatchUpWhenBound) {
  const std::string key = timers->startTimeEntry(client, "egg", 100);
  timers->startTimeEntry(client, "stew", 200);
  timers->startTimeEntry(client, "stir", 60, true);
  ComeBackAfter(150);
  EXPECT_THAT(key, testing::MatchesRegex("[0-9a-f]{32}"));
  // The save holds each entry as JSON text inside a string. The dots at the two ends of the
  // pattern stand for its braces, and the one in the date for the last digit of the seconds, so a
  // start from 12:00:00 to 12:00:09 matches.
  EXPECT_THAT(ReadSave()["TimeEntry"]["ted"][key].get<std::string>(),
              testing::MatchesRegex(
                  R"(."cn":"Kitchen","clk":"egg","ds":100(.0)?,"is":0,"bd":"03/02/2026 12:00:0.".)"));
  EXPECT_TRUE(timers->IsEntryCompleted("Kitchen", "egg"));
  EXPECT_THAT(TakeFinished(), ElementsAre());

  timers->reboundAllUnboundedTimeEntries(client);
  // After 150 s the egg of 100 s is over once, and the stir of 60 s has gone round twice with 30 s
  // left of its third round. That round ends at 180 s, after the 28 s and within the 3 s below;
  // the stew follows at 200 s. Only the repeating timer then remains.
  EXPECT_THAT(TakeFinished(), ElementsAre("egg x1", "stir x2"));
  RunFor(28);
  EXPECT_THAT(TakeFinished(), ElementsAre());
  RunFor(3);
  EXPECT_THAT(TakeFinished(), ElementsAre("stir x1"));
  RunFor(20);
  EXPECT_THAT(TakeFinished(), ElementsAre("stew x1"));
  EXPECT_THAT(timers->getClientObjectKeys(client), ElementsAre("stir"));
}

TEST_F(TimeManagerTest, AFinishedTimerDoesNotReturnAfterAKill) {
  timers->startTimeEntry(client, "egg", 2);
  // This save puts the running timer into the file, so that the save after the finish has an entry
  // to take out. The kill writes nothing that could hide a leftover.
  data->Save();
  RunFor(3);
  EXPECT_THAT(TakeFinished(), ElementsAre("egg x1"));
  data->Save();
  Kill();
  StartTimers();
  EXPECT_FALSE(timers->activeEntryLogExists(client, "egg"));
}

// A length past what a date can be moved by, as a damaged save may give, reads as ten thousand years: such a
// timer never ends, where it ended at once.
TEST_F(TimeManagerTest, ATimerOfAnAbsurdLengthNeverEnds) {
  timers->startTimeEntry(client, "egg", 1e30f);
  ComeBackAfter(10);
  timers->reboundAllUnboundedTimeEntries(client);
  RunFor(1);
  EXPECT_THAT(TakeFinished(), ElementsAre());
  EXPECT_FALSE(timers->IsEntryCompleted("Kitchen", "egg"));
}

TEST_F(TimeManagerTest, RunningTimersCatchUpAfterAPauseAndFrozenOnesWait) {
  for (const char* key : {"egg", "frozen", "deleted"}) timers->startTimeEntry(client, key, 10);
  const TimeManager::Entry frozen = timers->getActiveEntry(client, "frozen");
  timers->unboundAndFreezeTimeEntry(frozen);
  // Runs in the middle of the catch-up, when egg and deleted are both overdue: it removes a timer
  // that is about to be reported and starts a new one under the key that has just finished.
  kitchen->then = [&] {
    timers->deleteTimeEntry(client, "deleted");
    timers->startTimeEntry(client, "egg", 5);
  };
  Away(30);
  EXPECT_THAT(TakeFinished(), ElementsAre("egg x1"));
  RunFor(12);
  EXPECT_THAT(TakeFinished(), ElementsAre("egg x1"));
  EXPECT_THAT(logs->Messages(), Contains("All Entry Count: 3 Unbounded Entry Count: 1 Bound Entry Count: 2"));
  // The finished egg has to be gone before its listener is called, or starting egg again would
  // count as a duplicate.
  EXPECT_THAT(logs->Messages(), testing::Not(Contains("Duplicate time entry")));

  EXPECT_TRUE(timers->reboundTimeEntry(frozen));
  // Freezing holds back the report, not the clock: 42 s have passed since a start of 10 s, so
  // binding finishes it at once.
  EXPECT_THAT(TakeFinished(), ElementsAre("frozen x1"));
}

TEST_F(TimeManagerTest, AnEndDateMovesADormantTimerOrStartsOne) {
  timers->startTimeEntry(client, "stew", 1000);
  ComeBackAfter(100);
  const engine::DateTime end = NimbCore::Timestamp::GetServerDateTime() + 5s;
  timers->updateAndReboundTimeEntry(client, "stew", end);
  timers->updateAndReboundTimeEntry(client, "egg", end);
  // The start date stays and the length changes: 100 s already gone and 5 s to come make 105.
  EXPECT_NEAR(timers->getActiveEntryLog(client, "stew")->durationSeconds, 105, 1);
  EXPECT_EQ(timers->getActiveEntry(client, "egg")->GetSecondsToFinish(), 5);
  RunFor(5.1);
  EXPECT_THAT(TakeFinished(), ElementsAre("stew x1", "egg x1"));
}

TEST_F(TimeManagerTest, TheTimeScalePreferenceShortensOnlyTheWait) {
  engine::Preferences::SetInt("TimeScale", 600);
  timers->startTimeEntry(client, "roast", 3600);
  EXPECT_EQ(timers->getActiveEntry(client, "roast")->GetSecondsToFinish(), 3600);
  // 3600 s at a scale of 600 pass in 6 s, though the timer still gives its full length as the time
  // left.
  RunFor(6.1);
  EXPECT_THAT(TakeFinished(), ElementsAre("roast x1"));
}

TEST_F(TimeManagerTest, MistakesAreRefusedOrReported) {
  logs->dev.clear();
  EXPECT_EQ(timers->startTimeEntry(nullptr, "egg", 5), "");
  EXPECT_EQ(timers->startTimeEntry(engine::Node::Create("Deaf"), "egg", 5), "");
  EXPECT_EQ(timers->startTimeEntry(client, "egg", 0, true), "");
  EXPECT_FALSE(timers->reboundTimeEntry(client, "egg"));
  EXPECT_FALSE(timers->deleteTimeEntry(client, "egg"));
  EXPECT_TRUE(timers->deleteTimeEntryLog(client, "egg"));
  // Six calls but five errors: deleting the log of a timer that does not exist returns true.
  EXPECT_EQ(logs->Messages(DevLogLevel::ERROR).size(), 5u);

  logs->dev.clear();
  const std::string first = timers->startTimeEntry(client, "egg", 5);
  EXPECT_NE(timers->startTimeEntry(client, "egg", 9), first);
  // The timer that was there first wins; the second start neither replaces it nor hands out its
  // key.
  EXPECT_EQ(timers->getActiveEntryLog(client, "egg")->subscribeKey, first);
  EXPECT_FALSE(timers->reboundTimeEntry(client, "egg"));
  EXPECT_THAT(logs->Messages(DevLogLevel::ERROR),
              ElementsAre("Duplicate time entry", "The Entry is already bound: Kitchen->egg"));
}

}  // namespace
}  // namespace quimbrell
