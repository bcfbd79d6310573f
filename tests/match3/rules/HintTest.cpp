/*
 * Checks which hints HintManager finds and when it shows them. Most tests build a board and ask
 * directly for a swap, combo or hammer hint, or for the scores that estimate the work left for a
 * goal. Others turn on idle checks and let time pass to see highlights appear, or a board without
 * moves get shuffled.
 */
#include "match3/rules/Squares.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/state/StateManager.h"
#include "match3/view/squares/SquareHighlightAnimationComponent.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

class HintTest : public BoardTest {
 protected:
  static HintManager& Hints() { return *HintManager::Instance; }

  // "[from]>[to] [other]...", or "" without a hint.
  static std::string SwapHint() {
    const auto hint = Hints().FindSwapHint();
    if (!hint) return "";
    // Sorted, so that the text does not depend on the order in which the hint lists its partners.
    std::set<std::string> others;
    for (const SquarePosition position : hint->secondaryPositions) others.insert(position.Label());
    return fmt::format("{}>{} {}", hint->primaryPosition.Label(), hint->targetPosition.Label(),
                       fmt::join(others, ""));
  }

  static std::size_t HighlightCount() {
    return BoardManager::Instance->animationsRoot->GetAllInChildren<SquareHighlightAnimationComponent>()
        .size();
  }
};

TEST_F(HintTest, TheSwapHintIsTheBestSwapThatCanBeMade) {
  // Better shapes win: "r r . / r b r" picks the swap that completes a square of four over a line
  // of three, and the five reds beat the green three above them. A chained drop may complete a
  // match where it lies, but can neither be moved nor swapped with.
  const struct {
    std::string board, hint;
  } cases[] = {
      {"r r b r", "[3,0]>[2,0] [0,0][1,0]"},
      {"r r _ r", "[3,0]>[2,0] [0,0][1,0]"},
      {"r+chain1 r b r", "[3,0]>[2,0] [0,0][1,0]"},
      {"r r . / r b r", "[2,0]>[1,0] [0,0][0,1][1,1]"},
      {". r . / r b r / . r .", "[0,1]>[1,1] [1,0][1,2]"},
      {"g g y g . / . . r . . / r r b r r", "[2,1]>[2,0] [0,0][1,0][3,0][4,0]"},
      {"r r b+wall-right r", ""},
      {"r r b r+chain1", ""},
      {"r r b+chain1 r", ""},
      {"r+honey1 r b r", ""},
      {"r r . r", ""},
      {"cup cup b cup", ""},
      {"r r b g", ""},
  };
  for (const auto& [board, hint] : cases) {
    SCOPED_TRACE(board);
    Build(board);
    EXPECT_EQ(SwapHint(), hint);
    EXPECT_EQ(Hints().AnyMovesLeft(), !hint.empty());
  }
}

TEST_F(HintTest, EqualSwapsAreChosenAtRandomAndBusySquaresNever) {
  Build("r r b r / . . . . / g g y g");
  std::set<std::string> seen;
  // The red and the green swap are equally good. If draws are even, 30 of them miss one with a
  // chance of about 1 in 500 million.
  for (int i = 0; i < 30; ++i) seen.insert(SwapHint());
  EXPECT_EQ(seen.size(), 2u);

  // The first lock takes a partner from the red match, the second the target of the green one, so
  // both ways of being busy rule a swap out.
  BoardManager::Instance->LockSquare(At(0, 0), "busy");
  BoardManager::Instance->LockSquare(At(2, 2), "busy");
  EXPECT_EQ(SwapHint(), "");
}

TEST_F(HintTest, CombosAreRankedByBothPartners) {
  // Two neighboring power-ups give a hint in each direction, so three in a row give 4. A rainbow
  // beside a color adds just one, hence 3 with the firework pair. A free power-up is a move even
  // without a combo; a chained one is not.
  const struct {
    std::string board;
    std::size_t count;
    int priority;
    bool anyMove;
  } cases[] = {
      {"plane bomb", 2, 2010, true},          {"plane bomb fwv", 4, 3020, true},
      {"rainbow r . fwh fwv", 3, 4000, true}, {"bomb r", 0, 0, true},
      {"bomb+wall-right bomb", 0, 0, true},   {"bomb bomb+chain1", 0, 0, true},
      {"r bomb+chain1", 0, 0, false},
  };
  for (const auto& [board, count, priority, anyMove] : cases) {
    SCOPED_TRACE(board);
    Build(board);
    EXPECT_EQ(Hints().FindAllComboHints().size(), count);
    // Without a combo the default hint stands in, with priority 0.
    EXPECT_EQ(Hints().FindComboHint().value_or(HintManager::ComboHint{}).priority, priority);
    EXPECT_EQ(Hints().AnyMovesLeft(), anyMove);
  }
}

TEST_F(HintTest, AnIdleBoardShowsOneHintUnlessAHammerIsArmed) {
  // Set before hints are enabled, as the tests that wait for idle behavior rely on it.
  idleChecks = true;
  const std::pair<std::string, std::size_t> cases[] = {
      {"bomb plane g", 2}, {"bomb r g", 0}, {"r+icecube1 r+chain1 b r", 3}};
  for (const auto& [board, highlights] : cases) {
    SCOPED_TRACE(board);
    Build(board);
    Hints().EnableHints();
    // The hint appears between 2.4 and 2.7 seconds. The later check shows that it stays and that
    // no second one is added.
    RunFor(2.4);
    EXPECT_EQ(HighlightCount(), 0u);
    RunFor(0.3);
    EXPECT_EQ(HighlightCount(), highlights);
    RunFor(5);
    EXPECT_EQ(HighlightCount(), highlights);
    EXPECT_EQ(Board(), board);
  }

  // The last board is still up. Arming removes its highlights, and disarming starts the full wait
  // again.
  BoosterManager::Instance->SetHammerSelection(true);
  RunFor(5);
  EXPECT_EQ(HighlightCount(), 0u);
  BoosterManager::Instance->SetHammerSelection(false);
  RunFor(2.7);
  EXPECT_EQ(HighlightCount(), 3u);
}

TEST_F(HintTest, ABoardWithoutMovesIsShuffledAfterASecond) {
  idleChecks = true;
  Build("r b y g / y g r b / r b y g");
  Hints().EnableHints();
  RunFor(0.9);
  EXPECT_FALSE(StateManager::Instance->IsUserActionsLocked());
  // The lock marks the start of the shuffle, between 0.9 and 1.2 seconds.
  RunFor(0.3);
  EXPECT_TRUE(StateManager::Instance->IsUserActionsLocked());
}

TEST_F(HintTest, AHammerIsHintedWhenThoseHeldWouldFinishTheLevelOnItsLastMove) {
  // Each kind of hammer must suffice by itself. Two colors need two rainbow hammers, or 9 + 9 = 18
  // plain ones; 17 and a rainbow hammer are not enough. Boxes need a hammer per layer, 2 + 1 = 3,
  // and rainbow hammers do not help there.
  const struct {
    std::string level;
    int hammers, rainbowHammers;
    bool isHinted;
  } cases[] = {
      {"moves 1 / goal r 9 b 9 / grid / r b", 0, 2, true},
      {"moves 2 / goal r 9 b 9 / grid / r b", 0, 2, false},
      {"moves 1 / goal r 9 b 9 / grid / r b", 17, 1, false},
      {"moves 1 / goal r 9 b 9 / grid / r b", 18, 1, true},
      {"moves 1 / goal box 2 / grid / box2 box1", 2, 9, false},
      {"moves 1 / goal box 2 / grid / box2 box1", 3, 0, true},
      {"moves 1 / goal carpet 2 / grid / r+carpet b", 9, 0, false},
      {"moves 1 / goal carpet 2 / grid / r+carpet b", 0, 1, true},
      {"moves 1 / goal chain 1 / grid / r+chain1 b", 9, 9, false},
  };
  for (const auto& [level, hammers, rainbowHammers, isHinted] : cases) {
    SCOPED_TRACE(fmt::format("{} with {} and {}", level, hammers, rainbowHammers));
    Build(level);
    Hold(BoosterType::Hammer, hammers);
    Hold(BoosterType::RainbowHammer, rainbowHammers);
    EXPECT_EQ(Hints().FindHammerHint(), isHinted);
  }
}

TEST_F(HintTest, ScoresAddUpTheHitsThatAGoalStillNeeds) {
  Build("box3 box1 almond+honey2 r+honey3 pie:4 # / r+gnome:2x1h+biscuit2 b+biscuit1 y+biscuit3 g # #");
  // Layers are summed over all stages of an obstacle: 3 + 1 for the boxes, 2 + 3 for the honey.
  EXPECT_EQ(Hints().GetObstacleDurabilityScore(ObstacleType::Box1), 4);
  EXPECT_EQ(Hints().GetObstacleDurabilityScore(ObstacleType::Honey1), 5);
  EXPECT_EQ(Hints().GetAlmondDurabilityScore(), 2);
  EXPECT_EQ(Hints().GetBlockDurabilityScore(BlockType::PieBlock), 4);
  // Only the biscuits over the gnome's two squares count, 2 + 1; the third biscuit lies outside.
  EXPECT_EQ(Hints().GetGnomeDurabilityScore(), 3);
}

TEST_F(HintTest, TeacupsScoreTheirWayToAnExit) {
  // The score counts the squares below the cup down to and including the exit, so r and b give 2
  // and the g beneath is ignored. The path may slip diagonally past a hole or go through a portal:
  // b, r, g and y give 4. Asking for more cups than the board holds raises 2 to 52.
  const std::pair<std::string, int> cases[] = {
      {"goal r 1 / grid / cup / r / b+exit", 0},
      {"goal cup 1 / grid / cup / r / b+exit / g", 2},
      {"goal cup 3 / grid / cup / r / b+exit", 52},
      {"goal cup 1 / grid / . cup . / r . b / g+exit . .", 2},
      {"goal cup 1 / grid / cup . r+out:a / b+in:a . g / . . y+exit", 4},
      {"goal cup 1 / grid / cup / r", 1},
      {"goal cup 1 / grid / cup+out:a / r+in:a", 51},
  };
  for (const auto& [level, score] : cases) {
    Build(level);
    EXPECT_EQ(Hints().GetTeaCupDurabilityScore(), score) << level;
  }
}

}  // namespace
}  // namespace Match3
