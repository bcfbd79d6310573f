#include <gmock/gmock.h>

#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "economy/EconomySetup.h"
#include "economy/inventory/InventoryManager.h"
#include "economy/rewards/RewardPackManager.h"
#include "engine/Engine.h"
#include "engine/storage/File.h"
#include "liveops/events/EventPopups.h"
#include "liveops/events/WeeklyEventManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogRecorder.h"

namespace quimbrell {

namespace {

using Events = WeeklyEventManager;
using enum WeeklyEventType;
constexpr std::int64_t hour = 3600;
constexpr std::int64_t day = 24 * hour;
constexpr std::int64_t monday2018 = Events::januaryOneMonday;

WeeklyEventInfo Every(int weeks, int margin) { return {.everyXWeek = weeks, .weekMargin = margin}; }

TEST(WeeklyEventCalendar, CountsWeeksFromMondayTheFirstOf2018) {
  EXPECT_EQ(Events::WeekNumber(monday2018), 1);
  EXPECT_EQ(Events::WeekNumber(monday2018 + 7 * day - 1), 1);
  EXPECT_EQ(Events::WeekNumber(monday2018 + 7 * day), 2);
  const struct {
    WeeklyEventInfo info;
    std::vector<int> in, out;
  } cases[] = {{Every(2, 0), {2, 4, 28}, {1, 3, 27}},
               {Every(2, 1), {1, 3, 27}, {2, 4, 28}},
               {Every(1, 0), {1, 2, 27}, {}},
               {Every(0, 27), {27}, {1, 26, 28, 54}}};
  for (const auto& [info, in, out] : cases) {
    for (const int week : in) EXPECT_TRUE(Events::RunsInWeek(info, week)) << info.everyXWeek << " " << week;
    for (const int week : out) EXPECT_FALSE(Events::RunsInWeek(info, week)) << info.everyXWeek << " " << week;
  }
}

// Friday 10:00 to Monday 10:00, seen on the days of the week of 2018-01-07 (a Sunday).
TEST(WeeklyEventCalendar, AWindowOverTheWeekendOpensInOneWeekAndClosesInTheNext) {
  const WeeklyEventInfo info{.startDay = 5, .endDay = 1, .startHour = 10, .endHour = 10};
  const std::int64_t sunday = monday2018 + 6 * day;
  const struct {
    std::int64_t now, start, end;
  } cases[] = {
      {sunday + 12 * hour, sunday - 2 * day + 10 * hour, sunday + day + 10 * hour},                // open
      {sunday + 6 * day + 11 * hour, sunday + 5 * day + 10 * hour, sunday + 8 * day + 10 * hour},  // Saturday
      {sunday + 2 * day, sunday + 5 * day + 10 * hour, sunday + 8 * day + 10 * hour},  // Tuesday: not yet
  };
  for (const auto& [now, start, end] : cases) {
    const Events::Window window = Events::WindowOf(info, now);
    EXPECT_EQ(window.start, start) << now;
    EXPECT_EQ(window.end, end) << now;
  }
  const WeeklyEventInfo plain{.startDay = 1, .endDay = 4, .startHour = 0, .endHour = 0};
  EXPECT_EQ(Events::WindowOf(plain, monday2018).start, monday2018) << "open at its first second";
  EXPECT_EQ(Events::WindowOf(plain, monday2018 + 3 * day).end, monday2018 + 3 * day) << "closed at its end";
}

class WeeklyEventTest : public GameTest {
 protected:
  WeeklyEventTest() { options.backend.overrides = R"({"starterSections":{"Common":{"l":10}}})"; }

  void Begin() {
    Start<WeeklyEventManager, InventoryManager, PopupManager>();
    RegisterEconomyHandlers(*engine::ProjectContext::Get());
    Get<PopupManager>()->AddQueueLock("WeeklyEventTest");  // without a scene to show them in
    events = Get<WeeklyEventManager>();
    // Delivery every week, from Thursday to Monday: more than half a week.
    WeeklyEventInfo* delivery = events->EditEventInfo(events->GetEventId(DeliveryEvent));
    ASSERT_TRUE(delivery);
    delivery->everyXWeek = 1;
    delivery->weekMargin = 0;
    delivery->startDay = 4;
    delivery->endDay = 1;
    delivery->startHour = delivery->endHour = 0;
    deliveryStarts = 0;
    Get<engine::SignalBus>()->Subscribe<WeeklyEventStartedSignal>(lifetime, [this](const auto& signal) {
      if (signal.weeklyEventType == DeliveryEvent) ++deliveryStarts;
    });
  }

  // Away until the coming Sunday at noon, half a day before the delivery window's last day.
  void AwayUntilSundayNoon() {
    const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
    const std::int64_t days = now / day;
    std::int64_t target = (days + (7 - (days + 4) % 7) % 7) * day + 12 * hour;
    if (target <= now) target += 7 * day;
    Away(static_cast<double>(target - now));
  }

  int Packages() { return Get<InventoryManager>()->GetValue(ScoreType::DeliveryPackage); }

  engine::Ref<WeeklyEventManager> events;
  int deliveryStarts = 0;  // in this run
};

// Last week's occurrence began late in its window; a start that old must not pass for this week's.
TEST_F(WeeklyEventTest, AnOccurrenceOfLastWeekNeitherCarriesOverNorKeepsItsCompletion) {
  Start<WeeklyEventManager>();
  Quit();
  AwayUntilSundayNoon();
  Begin();
  events->CheckEvents();
  ASSERT_TRUE(events->IsEventActive(DeliveryEvent));
  EXPECT_EQ(deliveryStarts, 1);
  ASSERT_TRUE(Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::DeliveryPackage, 45), 0));
  events->CompleteEvent(DeliveryEvent);
  events->CheckEvents();
  EXPECT_FALSE(events->IsEventActive(DeliveryEvent));

  Quit();
  Away(7 * day);
  Begin();
  events->CheckEvents();
  EXPECT_EQ(deliveryStarts, 1);
  EXPECT_TRUE(events->IsEventActive(DeliveryEvent));
  EXPECT_EQ(Packages(), 0);
  events->CompleteEvent(DeliveryEvent);
  EXPECT_FALSE((events->CheckEvents(), events->IsEventActive(DeliveryEvent))) << "completes again";
}

TEST_F(WeeklyEventTest, ARestartInTheWindowKeepsTheOccurrence) {
  Start<WeeklyEventManager>();
  Quit();
  AwayUntilSundayNoon();
  Begin();
  events->CheckEvents();
  ASSERT_TRUE(Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::DeliveryPackage, 12), 0));
  Quit();
  Away(3 * hour);
  Begin();
  events->CheckEvents();
  events->CheckEvents();
  EXPECT_TRUE(events->IsEventActive(DeliveryEvent));
  EXPECT_EQ(deliveryStarts, 0);
  EXPECT_EQ(Packages(), 12);
}

// The win that reaches gold is on the disk, with its pack committed, when the game dies before the café's
// check: the next start's check still shows the finish popup, once, and pays the pack once.
TEST_F(WeeklyEventTest, AKillBetweenTheGoldWinAndTheCheckKeepsTheFinishPopup) {
  Start<WeeklyEventManager>();
  Quit();
  AwayUntilSundayNoon();
  Begin();
  Start<RewardPackManager>();
  events->CheckEvents();
  ASSERT_TRUE(events->IsEventActive(DeliveryEvent));
  const int goldAt = events->GetEventInfo(DeliveryEvent)->goldRewardAt;
  ASSERT_TRUE(Get<InventoryManager>()->Process(ExchangeData::Of(ScoreType::DeliveryPackage, goldAt - 1), 0));
  const int coins = Get<InventoryManager>()->GetValue(ScoreType::Coin);
  events->CommitLevelWin(true, 1, 0);
  ASSERT_EQ(events->LastLevelTier(), 3);
  int packCoins = 0;
  for (const ExchangeData& reward : events->LastLevelTierRewards())
    if (reward.Is(ScoreType::Coin)) packCoins += reward.Value;
  ASSERT_GT(packCoins, 0);
  Step(2);
  engine::File::AwaitWrites();
  Kill();

  Begin();
  const auto completions = std::make_shared<int>(0);
  const auto bus = Get<engine::SignalBus>();
  bus->Subscribe<WeeklyEventCompletedSignal>(lifetime, [completions](const auto& signal) {
    if (signal.weeklyEventType == DeliveryEvent) ++*completions;
  });
  RunFor(1.1);  // the journal pays what the win committed
  events->CheckEvents();
  EXPECT_EQ(*completions, 1);
  EXPECT_TRUE(Get<PopupManager>()->IsInQueue<DeliveryEventFinishPopup>());
  EXPECT_FALSE(events->IsEventActive(DeliveryEvent));
  EXPECT_EQ(Packages(), goldAt);
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), coins + packCoins);

  Quit();
  Begin();
  RunFor(1.1);
  events->CheckEvents();
  EXPECT_FALSE(Get<PopupManager>()->IsInQueue<DeliveryEventFinishPopup>()) << "announced again";
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), coins + packCoins);
}

// With exactly its margin left before the end, an event no longer starts; one that started before goes on.
TEST_F(WeeklyEventTest, WithExactlyItsMarginLeftAnEventNoLongerStartsButARunningOneGoesOn) {
  Start<WeeklyEventManager>();
  Quit();
  AwayUntilSundayNoon();
  Begin();
  WeeklyEventInfo* delivery = events->EditEventInfo(events->GetEventId(DeliveryEvent));
  const auto left = static_cast<int>(events->GetRemainingTime(DeliveryEvent));
  ASSERT_GT(left, 11 * hour);
  delivery->endDateMarginInSeconds = left;
  events->CheckEvents();
  EXPECT_FALSE(events->IsEventActive(DeliveryEvent));
  delivery->endDateMarginInSeconds = left - 1;
  events->CheckEvents();
  EXPECT_TRUE(events->IsEventActive(DeliveryEvent));
  delivery->endDateMarginInSeconds = left;
  events->CheckEvents();
  EXPECT_TRUE(events->IsEventActive(DeliveryEvent));
  EXPECT_EQ(deliveryStarts, 1);
}

// A running event that a check finds no longer eligible ends with its timeout log and finish popup; one that
// a debug reset stops forgets its start first, and ends without either.
TEST_F(WeeklyEventTest, AnEventThatACheckEndsSaysSoButOneStoppedByAResetDoesNot) {
  Start<WeeklyEventManager>();
  Quit();
  AwayUntilSundayNoon();
  Begin();
  const auto popups = Get<PopupManager>();
  LogRecorder logs;
  const auto timeouts = [&logs] {
    return std::ranges::count(logs.actions, LogConstants::DELIVERY_EVENT_FINISH_TIMEOUT,
                              &LogRecorder::Action::actionId);
  };
  WeeklyEventInfo* delivery = events->EditEventInfo(events->GetEventId(DeliveryEvent));
  for (const bool isReset : {false, true}) {
    SCOPED_TRACE(isReset);
    delivery->minLevel = 0;
    events->CheckEvents();
    ASSERT_TRUE(events->IsEventActive(DeliveryEvent));
    popups->ClearQueue();
    delivery->minLevel = std::numeric_limits<int>::max();
    isReset ? events->ResetEvent(delivery->id) : events->CheckEvents();
    EXPECT_FALSE(events->IsEventActive(DeliveryEvent));
    EXPECT_EQ(popups->IsInQueue<DeliveryEventFinishPopup>(), !isReset);
    EXPECT_EQ(timeouts(), 1);
  }
}

// A level stakes the streak at its first move; a win gives it back one higher, up to four.
TEST_F(WeeklyEventTest, AWinRaisesTheStakedStreakAndALossLeavesItAtZero) {
  Begin();
  WeeklyEventInfo* streak = events->EditEventInfo(events->GetEventId(StreakEvent));
  ASSERT_TRUE(streak);
  *streak = {.id = streak->id,
             .eventType = StreakEvent,
             .scoreType = ScoreType::Streak,
             .startDay = 0,
             .endDay = 6,
             .startHour = 0,
             .endHour = 23,
             .everyXWeek = 1,
             .weekMargin = 0};
  events->CheckEvents();
  ASSERT_TRUE(events->IsEventActive(StreakEvent));
  const auto held = [this] { return Get<InventoryManager>()->GetValue(ScoreType::Streak); };

  for (int win = 1; win <= 5; ++win) {
    events->StakeStreak(true);
    EXPECT_EQ(held(), 0) << "staked at the first move";
    events->CommitLevelWin(true, 1, 0);
    EXPECT_EQ(held(), std::min(win, 4));
  }
  EXPECT_EQ(events->StreakPack(), 4);
  events->StakeStreak(true);  // and the level is lost
  EXPECT_EQ(events->StakedStreak(), 4);
  EXPECT_EQ(held(), 0);
  EXPECT_EQ(events->StreakPack(), 0);

  // A level with a disabled pre-level booster neither stakes nor raises the streak.
  events->StakeStreak(true);
  events->CommitLevelWin(true, 2, 0);
  events->StakeStreak(false);
  events->CommitLevelWin(true, 1, 0);
  EXPECT_EQ(held(), 1);
  EXPECT_EQ(events->StreakPack(), 1);
}

TEST_F(WeeklyEventTest, APowerUpEarnsOrangesUpToTheLevelsLimit) {
  Start<GameConfigurationManager>();
  Begin();
  struct Case {
    Match3::DropType type;
    int earnedSoFar, reward;
  };
  using enum Match3::DropType;
  for (const Case& c : {Case{Bomb, 0, 1}, Case{FireworkVertical, 10, 1}, Case{Plane, 49, 1},
                        Case{Rainbow, 50, 0}, Case{Color3, 0, 0}}) {
    EXPECT_EQ(events->OrangeMergeReward(c.type, c.earnedSoFar), c.reward)
        << static_cast<int>(c.type) << " after " << c.earnedSoFar;
  }
}

}  // namespace

}  // namespace quimbrell
