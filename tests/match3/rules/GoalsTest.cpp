/*
 * Checks how collected items become goal progress and how a level is judged won or failed. Items
 * fly to their goal as commits that count on landing, while AnimationTracker holds back the
 * verdict until the board rests. The tests therefore look at StateManager both while things are
 * pending and after they settle, and also cut levels short in between. Spawn limits and the
 * tracker's own bookkeeping are covered as well.
 */
#include "match3/model/level/LevelManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

using enum DropType;

class GoalsTest : public BoardTest {
 protected:
  static TargetManager& Goals() { return *TargetManager::Instance; }
  static LimitManager& Limits() { return *LimitManager::Instance; }
  static BoardState State() { return StateManager::Instance->state; }

  // One swipe, from 2,1 down, matches three red drops.
  void PlayOneMatch(std::string_view settings) {
    // The swipe trades the r at 2,1 for the b at 2,0 and makes r r r in the bottom row. One move
    // thus meets a goal of 3 and misses a goal of 4 by one.
    Play(fmt::format("{}\ngrid\n b g r . .\n r r b g y", settings));
  }
};

TEST_F(GoalsTest, AnItemCountsWhenItLandsAndNoMoreFlyThanAreNeeded) {
  Play("goal r 2 \n grid \n r bomb");
  // A color that is no goal makes no commit.
  Goals().CreateTween(At(0, 0), Color2);
  EXPECT_FALSE(Goals().HasCommits());

  // Commits count against what is still needed, so with a goal of 2 the third item does not fly,
  // and CanAdd already refuses more while nothing has landed.
  for (int i = 0; i < 3; ++i) Goals().CreateTween(At(0, 0), Color1, 0.3f);
  EXPECT_EQ(AnimationTracker::Instance->GetRegisteredAnimaitonCount(), 2);
  EXPECT_FALSE(Goals().CanAdd(Color1));
  DoubleTap(1, 0);
  RunFor(0.5);
  EXPECT_EQ(Board(), "r bomb") << "the goals are as good as reached";
  EXPECT_EQ(Collected(TargetType::Color1), 0);
  EXPECT_EQ(State(), BoardState::Unlocked);

  RunFor(1.5);
  EXPECT_EQ(Collected(TargetType::Color1), 2);
  EXPECT_EQ(State(), BoardState::Complete);
}

TEST_F(GoalsTest, AmountsAreMappedClampedAndCountedOnce) {
  Play("goal any-power-up 3 r 10 b 9 \n grid \n r");
  // A plane counts as any power-up, and 5 are cut to the goal of 3.
  Goals().AddToTarget(Plane, 5);
  EXPECT_EQ(Collected(TargetType::AnyPowerUp), 3);

  // Each commit can be settled once. PushAllCommits pays the 2; pushing that id again adds
  // nothing, and neither does the cancelled one, so the total is 2 rather than 4 or 8.
  const int pushed = Goals().CommitTarget(TargetType::Color1, 2);
  const int cancelled = Goals().CommitTarget(TargetType::Color1, 4);
  Goals().CancelCommit(cancelled);
  Goals().PushAllCommits();
  Goals().PushTarget(pushed);
  Goals().PushTarget(cancelled);
  EXPECT_EQ(Collected(TargetType::Color1), 2);
}

TEST_F(GoalsTest, AClothTakesOnlyWhatTheGoalNoLongerNeeds) {
  Play("goal r 1 b 9 \n grid \n cloth:1x1,r,2 r");
  // The goal takes the first red and the cloth the next two, which removes it. CanAdd holds each
  // time because one of them still needs the color; the unmet goal b 9 keeps the level open.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Goals().CanAddMainTarget(TargetType::Color1), i == 0);
    EXPECT_TRUE(Goals().CanAdd(Color1));
    Goals().CreateTween(At(1, 0), Color1);
    Rest();
  }
  EXPECT_FALSE(Goals().IsTableClothTarget(Color1));
  EXPECT_EQ(Board(), "_ r");
}

TEST_F(GoalsTest, ReachingTheGoalsWinsThoughSparePiecesRemain) {
  Play("goal cup 1 almond 1 cupcake 1 \n grid \n cupcake:4 # . . / # # cup almond+honey");
  // Progress is added directly, so the pieces stay on the board. The state must remain open before
  // each addition and change only after the third.
  for (const TargetType goal : {TargetType::CookieAnimal1, TargetType::Almond, TargetType::Cupcake}) {
    EXPECT_EQ(State(), BoardState::Unlocked);
    Goals().AddToTarget(goal, 1);
  }
  EXPECT_EQ(State(), BoardState::Complete);
}

TEST_F(GoalsTest, AnAreaIsDoneWhenItHoldsNothingForAnOpenGoal) {
  // The goal of 5 is never met, so the answer rests on the board alone. A loose color does not
  // keep an area open, but a box or cup does when it is the goal. A carpet does so only while it
  // also has an uncovered square left: "r+carpet b" is open, while "r+carpet ." and "r b" are
  // done.
  const struct {
    std::string goal, grid;
    bool isDone;
  } cases[] = {
      {"box", "box3", false},
      {"box", "r+chain", true},
      {"r", "r box", true},
      {"biscuit", "r+biscuit2", false},
      {"cup", "cup", false},
      {"almond", "almond+honey", false},
      {"pie", "pie:1 # / # #", false},
      {"icecream", "machine:1,0 / #", false},
      {"icecreamspecial", "machine:1,0 / #", true},
      {"gnome", "biscuit+gnome:2x1h biscuit", false},
      {"carpet", "r+carpet b", false},
      {"carpet", "r+carpet .", true},
      {"carpet", "r b", true},
  };
  for (const auto& [goal, grid, isDone] : cases) {
    Build(fmt::format("goal {} 5\ngrid\n{}", goal, grid));
    EXPECT_EQ(Limits().CheckBoardAreaLimits(), isDone) << goal << ": " << grid;
  }
}

TEST_F(GoalsTest, TheLastMoveIsJudgedOnceTheBoardRests) {
  for (const auto& [goal, state] : {std::pair(3, BoardState::Complete), {4, BoardState::Fail}}) {
    PlayOneMatch(fmt::format("moves 1 \n goal r {}", goal));
    Swipe(2, 1, 2, 0);
    ASSERT_TRUE(RunUntil([this] { return MovesLeft() == 0; }));
    // The last move is already spent, but the matched reds may still reach the goal, so no verdict
    // is given yet.
    EXPECT_EQ(State(), BoardState::Unlocked);
    ASSERT_TRUE(RunUntil([] { return StateManager::Instance->HasEnded(); }));
    EXPECT_EQ(State(), state);
    EXPECT_EQ(Collected(TargetType::Color1), 3);
  }
}

TEST_F(GoalsTest, TheEndCheckDoesNotOutliveItsLevel) {
  PlayOneMatch("moves 1 \n goal r 4");
  Swipe(2, 1, 2, 0);
  ASSERT_TRUE(RunUntil([this] { return MovesLeft() == 0; }));
  // The new level has moves to spare, so a failure here could only come from the check left
  // waiting by the level before.
  PlayOneMatch("goal r 4");
  Rest();
  EXPECT_EQ(State(), BoardState::Unlocked);

  CountMove();
  // Never unregistered, this keeps the board from resting, so the end check is still waiting when
  // ClearAll removes the level.
  AnimationTracker::Instance->RegisterAnimation("Something");
  Limits().SetMoveLimit(1);
  CountMove();
  Get<LevelManager>()->ClearAll();
  RunFor(2);
  EXPECT_EQ(State(), BoardState::Unlocked);
}

TEST_F(GoalsTest, ALevelThatWasQuitIsNeitherWonNorFailed) {
  for (const int goal : {3, 4}) {
    PlayOneMatch(fmt::format("moves 1 \n goal r {}", goal));
    Swipe(2, 1, 2, 0);
    ASSERT_TRUE(RunUntil([this] { return MovesLeft() == 0; }));
    // Leaving comes between the last move and the verdict. The reds still land and are counted,
    // but neither the goal that would win nor the one that would fail ends the level.
    StateManager::Instance->LeaveLevel();
    RunFor(5);
    EXPECT_EQ(Collected(TargetType::Color1), 3);
    EXPECT_FALSE(StateManager::Instance->HasEnded());
  }
}

TEST_F(GoalsTest, LimitsHoldAgainstTheBoardAndAgainstTheLevel) {
  Build("limit cup board 2 \n limit coconut board 5 level 2 chance 100 \n grid \n cup cup coconut3 r");
  // A type without a limit passes. Two cups fill the board limit of 2, and discarding one reopens
  // it, while the level count stays at 2 because it does not go down with removals.
  EXPECT_TRUE(Limits().CheckBoardLimit(Color1));
  EXPECT_FALSE(Limits().CheckBoardLimit(CookieAnimal1));
  EXPECT_TRUE(Limits().CheckLevelLimit(CookieAnimal1));
  DiscardContainerAt(At(0, 0));
  EXPECT_TRUE(Limits().CheckBoardLimit(CookieAnimal1));
  EXPECT_EQ(Limits().GetLevelCount(CookieAnimal1), 2);
  EXPECT_EQ(Limits().GetImmediateDropType(), None);

  EXPECT_EQ(Limits().GetImmediateObstacleType(), ObstacleType::Coconut1);
  // All coconut stages share one counter. The board goes from 1 to 2 and back to 1, but the level
  // count reaches its limit of 2, so no further coconut is offered although the board has room for
  // 5.
  Limits().AddToCounter(*At(0, 0).Square(), ObstacleType::Coconut2);
  Limits().DeleteFromCounter(ObstacleType::Coconut1);
  EXPECT_EQ(Limits().GetBoardCount(ObstacleType::Coconut3), 1);
  EXPECT_FALSE(Limits().CheckLevelLimit(ObstacleType::Coconut2));
  EXPECT_EQ(Limits().GetImmediateObstacleType(), ObstacleType::None);
}

TEST_F(GoalsTest, TheTrackerHoldsEachKeyOnceAndRemembersItsPeak) {
  Play("r");
  AnimationTracker& tracker = *AnimationTracker::Instance;
  for (const char* key : {"b", "a", "b"}) tracker.RegisterAnimation(key);
  EXPECT_EQ(tracker.PrintAnimations(), "a\nb\n");
  // One call removes the key although it was registered twice.
  tracker.UnregisterAnimation("b");
  EXPECT_EQ(tracker.GetRegisteredAnimaitonCount(), 1);
  tracker.Reset();
  EXPECT_FALSE(tracker.IsAnyPlaying());
  // Reset clears the keys but not the peak, which is 2 because the repeated key did not add to it.
  EXPECT_EQ(tracker.GetMaxCount(), 2);
}

}  // namespace
}  // namespace Match3
