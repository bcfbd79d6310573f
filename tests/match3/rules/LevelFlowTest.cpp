/*
 * Plays whole levels inside a running session, from the first move to the success popup, and
 * checks lives, streak, coins and logged results. Enter starts a level, the tests then drive
 * StateManager directly or through Win, and AwaitSuccess waits out the ending. Coins are compared
 * only after CoinsAfterARestart, because payment may be finished by the next start.
 */
#include "data/logs/LogConstants.h"
#include "liveops/events/EventPopups.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/drops/DropManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/hud/TargetsView.h"
#include "tests/session/SessionTest.h"

namespace Match3 {
namespace {

using namespace quimbrell;

class LevelFlowTest : public SessionTest {
 protected:
  static StateManager& State() { return *StateManager::Instance; }
  static int BonusCoins() { return TargetManager::Instance->targetsView->extraCoinAmount; }

  void Enter(int level) {
    Boot(level);
    PlayLevel();
  }
  void AwaitSuccess() {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(RunUntil([] { return Shows("LevelSuccessPopup"); }, 90));
  }
  // What the journal has not paid out by now, it does at the next start.
  int CoinsAfterARestart() {
    RunFor(16);
    Kill();
    AppTest::Boot();
    RunFor(5);
    return Held(ScoreType::Coin);
  }
};

TEST_F(LevelFlowTest, TheFirstMoveCostsALifeAndTheWinGivesItBack) {
  Enter(Plain);
  EXPECT_EQ(Held(ScoreType::Life), 5);
  Move();
  // The second move shows that the life, the try and the log entry belong to the first one alone.
  Move();
  EXPECT_EQ(Held(ScoreType::Life), 4);
  EXPECT_EQ(Get<Match3ResultTracker>()->GetTryCount(), 1);
  EXPECT_EQ(Logged(LogConstants::M3_LEVEL_ENTER_FIRST_MOVE).size(), 1u);

  State().CompleteLevel();
  // Once the level is complete, completing it again, unlocking input or failing it must change
  // nothing: one result is recorded and the 50 coins are paid once.
  State().CompleteLevel();
  State().UnlockUserActions();
  State().FailLevel();
  AwaitSuccess();
  EXPECT_EQ(State().state, BoardState::Complete);
  EXPECT_EQ(MovesLeft(), 3) << "the first level has no end bonus";
  EXPECT_EQ(Held(ScoreType::Life), 5);
  EXPECT_EQ(Get<Match3ResultTracker>()->GetTryCount(), 0);
  EXPECT_EQ(Results(), std::vector{Match3ResultType::Win});
  EXPECT_EQ(CoinsAfterARestart(), 1000 + 50);
}

// Past the last level, levels are played again at random; the week's streak goes on through them.
TEST_F(LevelFlowTest, AReplayedLevelGivesTheStakedStreakBackOneHigher) {
  Boot(Plain);
  const auto events = Get<WeeklyEventManager>();
  WeeklyEventInfo* streak = events->EditEventInfo(events->GetEventId(WeeklyEventType::StreakEvent));
  ASSERT_TRUE(streak);
  // Open all week and at all hours, so that the test does not depend on when it runs.
  std::tie(streak->startDay, streak->endDay, streak->startHour, streak->endHour) = std::tuple(0, 6, 0, 23);
  streak->everyXWeek = 1;
  streak->weekMargin = streak->minLevel = 0;
  // The edited times take effect only when the events are checked again.
  events->CheckEvents();
  ASSERT_TRUE(events->IsEventActive(WeeklyEventType::StreakEvent));
  AwaitOpen("StreakEventPopup");
  popups->Hide<StreakEventPopup>();
  AwaitHud();
  Give(ScoreType::Streak, 2);
  PlayLevel();

  Move();
  // The first move stakes the whole streak of 2; the win returns it plus one, which makes 3.
  EXPECT_EQ(Held(ScoreType::Streak), 0);
  // One past the last level switches to random mode while the level is being played, so the win is
  // handled as a replay.
  Get<MockScoreManager>()->SetLevelCheat(Get<LevelManager>()->GetLevelCount(LevelType::Master) + 1);
  ASSERT_TRUE(Get<LevelManager>()->IsRandomMode());
  Win();
  EXPECT_EQ(Held(ScoreType::Streak), 3);
}

TEST_F(LevelFlowTest, TheEndBonusSpendsEveryMoveAndPaysForEachPowerUp) {
  Enter(Hard);
  ReplaceWithPowerUp(SquarePosition::New(2, 2), DropType::Rainbow);
  Win();
  EXPECT_EQ(MovesLeft(), 0);
  EXPECT_TRUE(std::ranges::none_of(PositionsInPlay(), HasBarePowerUpAt));
  const int bonus = BonusCoins();
  // Four moves left and the rainbow make five power-ups, at two coins or more each.
  EXPECT_GE(bonus, 2 * (1 + 4));
  EXPECT_EQ(CoinsAfterARestart(), 1000 + 100 + bonus);
}

TEST_F(LevelFlowTest, SkippingPaysACoinForWhatIsLeftAndOnlyOnce) {
  Enter(Hard);
  State().CompleteLevel();
  ASSERT_TRUE(RunUntil([] { return Shows("skipEndingCanvasComponent"); }));
  // This animation never ends, so the success popup can only come if skipping does not wait for
  // the tracker.
  AnimationTracker::Instance->RegisterAnimation("Something");
  ReplaceWithPowerUp(SquarePosition::New(0, 5), DropType::Bomb);
  State().SkipEnding();
  AwaitSuccess();
  const int bonus = BonusCoins();
  // Skipping pays one coin for each move left and each power-up on the board. The added bomb makes
  // the difference at least 1; the bonus may have begun by then, which allows a little more.
  EXPECT_THAT(bonus - MovesLeft(), testing::AllOf(testing::Ge(1), testing::Le(3)));
  EXPECT_GE(MovesLeft(), 3);

  // Asking for the popup again must not pay a second time.
  State().ShowLevelSuccessPopup();
  EXPECT_EQ(CoinsAfterARestart(), 1000 + 100 + bonus);
}

TEST_F(LevelFlowTest, TheEndBonusEndsOnABoardWithoutRoomForIt) {
  Enter(Hard);
  for (const SquarePosition position : PositionsInPlay()) {
    if (!BareDropAt(position)) continue;
    // The square is emptied before the cup goes in. With cups in place of all loose drops, no move
    // can become a power-up, so all four stay unspent and the ending must still finish.
    DiscardContainerAt(position);
    DropManager::Instance->CreateDrop(position, DropType::CookieAnimal1, true);
  }
  Win();
  EXPECT_EQ(MovesLeft(), 4);
}

TEST_F(LevelFlowTest, AWinDuringTheFailureWaitTakesOver) {
  Enter(Plain);
  // Holds the failure in its wait, so that the win arrives after the state is Fail but before the
  // out-of-moves popup.
  const std::string key = AnimationTracker::Instance->RegisterAnimation("Something");
  State().FailLevel();
  State().UnlockUserActions();
  EXPECT_EQ(State().state, BoardState::Fail);
  State().CompleteLevel();
  AnimationTracker::Instance->UnregisterAnimation(key);
  AwaitSuccess();
  EXPECT_FALSE(Shows("LevelOutOfMovesPopup"));
}

TEST_F(LevelFlowTest, NewPowerUpsAreSpreadOverTheColumnsWhereTheyCanBe) {
  Enter(Plain);
  const Positions spread = State().PowerUpPositionsWithRules(2);
  ASSERT_EQ(spread.size(), 2u);
  EXPECT_GT(std::abs(spread[0].col - spread[1].col), 1);
  // When the spacing cannot be kept, all 34 possible squares are returned instead of 4, so the
  // result may be longer than the number asked for.
  EXPECT_EQ(State().PowerUpPositionsWithRules(4).size(), 34u) << "six columns hold only three apart";
  EXPECT_TRUE(State().PowerUpPositionsWithRules(0).empty());
}

}  // namespace
}  // namespace Match3
