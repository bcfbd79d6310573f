#include "liveops/events/EventPopups.h"
#include "liveops/events/WeeklyEventManager.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

using drive::TextOf;

class LevelStartPanelsTest : public SessionTest {
 protected:
  // From the entry popup's play to some seconds after the board opens, noting whether the panel came, with
  // its text, and whether it left again.
  struct Seen {
    bool shown = false, gone = false;
    std::string text;
    int pack = 0;  // of the streak panel, the one shown
  };
  Seen StartWatching(std::string_view panel, std::string_view label) {
    if (!Shows("LevelEnterPopup")) OpenEntry();
    drive::Tap(Shows("RetryButton") ? "RetryButton" : "LevelEnterPopup/PlayButton");
    Seen seen;
    (void)RunUntil(
        [&] {
          if (Shows(panel) && !seen.shown) {
            seen.shown = true;
            seen.text = TextOf(label);
            for (int n = 1; n <= 4; ++n)
              if (Shows(fmt::format("{}/Pack{}", panel, n))) seen.pack = seen.pack ? -1 : n;
          }
          return false;
        },
        12);
    seen.gone = !Shows(panel);
    return seen;
  }
};

TEST_F(LevelStartPanelsTest, ADeliveryWeekTellsWhatAWinAtTheFirstTryBrings) {
  Boot();
  RunAllWeek(WeeklyEventType::DeliveryEvent).firstTryReward = 7;
  const Seen first = StartWatching("deliveryEventFirstTryPanel", "deliveryEventFirstTryPanel/Info");
  EXPECT_TRUE(first.shown);
  EXPECT_EQ(first.text, "Win this level at the first try for 7 parcels!");
  EXPECT_TRUE(first.gone);

  Move();
  RunOutOfMoves();
  drive::Tap("LevelOutOfMovesPopup/CloseButton");
  RunFor(1);
  const Seen second = StartWatching("deliveryEventFirstTryPanel", "deliveryEventFirstTryPanel/Info");
  EXPECT_FALSE(second.shown) << "not on the second try";
}

// A level that turns a pre-level booster off brings no streak pack; the panel shows the one held back.
TEST_F(LevelStartPanelsTest, AStreakShowsItsHeldBackPackWhereBoostersAreOff) {
  Boot(NoRainbow);
  RunAllWeek(WeeklyEventType::StreakEvent);
  Give(ScoreType::Streak, 3);
  const Seen seen = StartWatching("streakBoosterInfoPanel", "streakBoosterInfoPanel/Text");
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.text,
            "No boosters in this level: your streak is safe, and its pack waits for the next one.");
  EXPECT_EQ(seen.pack, 3);
  EXPECT_TRUE(seen.gone);
}

TEST_F(LevelStartPanelsTest, AStreakThatBringsItsPackShowsNoPanel) {
  Boot();
  RunAllWeek(WeeklyEventType::StreakEvent);
  Give(ScoreType::Streak, 2);
  EXPECT_FALSE(StartWatching("streakBoosterInfoPanel", "streakBoosterInfoPanel/Text").shown);
}

// The rules of the streak show the pack that the seen streak puts on the coming board, and none where the
// level turns its boosters off.
TEST_F(LevelStartPanelsTest, TheStreakRulesShowThePackOfTheSeenStreak) {
  Boot();
  RunAllWeek(WeeklyEventType::StreakEvent);
  Give(ScoreType::Streak, 3);
  popups->Show<StreakEventInfoPopup>();
  AwaitOpen("StreakEventInfoPopup");
  EXPECT_EQ(Held(ScoreType::StreakSeen), 3) << "the flames caught up";
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Shows(fmt::format("StreakPacks/Pack{}", n)), n == 3) << n;
}

TEST_F(LevelStartPanelsTest, TheStreakRulesShowNoPackForALevelWithoutBoosters) {
  Boot(NoRainbow);
  RunAllWeek(WeeklyEventType::StreakEvent);
  Give(ScoreType::Streak, 3);
  Give(ScoreType::StreakSeen, 3);
  popups->Show<StreakEventInfoPopup>();
  AwaitOpen("StreakEventInfoPopup");
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(Shows(fmt::format("StreakPacks/Pack{}", n))) << n;
}

// The streak's meter shrinks away from the entry popup as its week ends under it.
TEST_F(LevelStartPanelsTest, TheEntryPopupsStreakLeavesAsItsWeekEnds) {
  Boot();
  RunAllWeek(WeeklyEventType::StreakEvent);
  OpenEntry();
  const auto area = drive::Require("LevelEnterPopup/streakEventArea");
  ASSERT_TRUE(area->IsActive());
  Get<engine::SignalBus>()->Fire(WeeklyEventEndedSignal{WeeklyEventType::OrangeEvent});
  RunFor(0.5);
  EXPECT_EQ(area->localScale.x, 1);
  Get<engine::SignalBus>()->Fire(WeeklyEventEndedSignal{WeeklyEventType::StreakEvent});
  RunFor(0.5);
  EXPECT_EQ(area->localScale.x, 0);
}

}  // namespace

}  // namespace quimbrell
