/*
 * Shuffles boards on request and when no move is left, then checks which pieces were dealt anew,
 * that the result is playable and that the pieces stand on their squares again. A shuffle runs
 * over time with user actions locked, so the tests wait for the lock to open before they look.
 */
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/rules/hints/HintManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/matching/ShuffleManager.h"
#include "match3/rules/state/StateManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

class ShuffleTest : public BoardTest {
 protected:
  // A failed ASSERT leaves just this helper, and the calling test goes on.
  void ShuffleOnce() {
    ShuffleManager::Instance->Shuffle();
    EXPECT_TRUE(StateManager::Instance->IsUserActionsLocked());
    ASSERT_TRUE(RunUntil([] { return !StateManager::Instance->IsUserActionsLocked(); }));
    HintManager::Instance->DisableHints();
  }
};

TEST_F(ShuffleTest, DealsOnlyPlainDropsThatSpawningCanReplace) {
  Play("colors b / pattern p r / spawn top p / grid / r bomb cup r+chain r+noshuffle g r");
  ShuffleOnce();
  // The two plain reds become blue, the one colour to deal. Green stays because the spawner's
  // pattern yields only red, and the second last red is held by its noshuffle mark.
  EXPECT_EQ(Board(), "b bomb cup r+chain1 r g b");
  EXPECT_EQ(MovesLeft(), 99);
}

TEST_F(ShuffleTest, LeavesAMoveButNoMatchWithEveryPieceBackInItsPlace) {
  // So small a board often deals no move by itself.
  Play("colors r b y g / grid / ? ? ? ? / ? ? ? ? / ? ? ? ?");
  for (int i = 0; i < 20; ++i) {
    ShuffleOnce();
    EXPECT_TRUE(HintManager::Instance->AnySwapLeft()) << Board();
    for (const SquareModel* square : BoardManager::Instance->SquaresInPlay()) {
      EXPECT_FALSE(MatchManager::Instance->CheckInitialBoardMatches(square->pos)) << Board();
      EXPECT_LT(glm::distance(ContainerManager::Instance->GetContainerObject(square)->Position(),
                              WorldPositionOf(square->pos)),
                0.01f);
    }
  }
}

TEST_F(ShuffleTest, ABoardWithoutAMoveShufflesByItself) {
  idleChecks = true;
  Play("colors r b y g / grid / r b y g r / y g r b y / r b y g r / y g r b y");
  // Nothing here calls Shuffle: the idle checks have to notice the dead board and start it.
  EXPECT_TRUE(RunUntil([] { return HintManager::Instance->AnySwapLeft(); }));
}

}  // namespace
}  // namespace Match3
