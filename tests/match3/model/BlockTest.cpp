/*
 * Plays small boards written as text, hits blocks that cover more than one square, and compares
 * durability, collected goals and the board's text with what is expected. The first line of a
 * board is its top row, while row 0 in the calls is the bottom one. Durability drops at the hit
 * itself, but falls and throws need time to run, so a test either reads at once or rests first.
 */
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/gnomes/GnomeManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

using enum TriggerSource;

class BlockTest : public BoardTest {
 protected:
  // Gives 0 where no block covers the square, so a block that is gone reads the same as one worn
  // down to 0.
  static int Durability(int col, int row) {
    const BlockModel* block = BlockManager::Instance->GetBlock(At(col, row));
    return block ? block->durability : 0;
  }

  void HitAndRest(int col, int row, TriggerSource source = Hammer) {
    Hit(col, row, source);
    Rest();
    RunFor(0.3);
  }
};

TEST_F(BlockTest, EachKindTakesItsOwnHits) {
  // The durability that a hit of each source takes, in the order of TriggerSource.
  const std::pair<const char*, const char*> cases[] = {
      {"cupcake:3", "1110000"}, {"smoothie:r,r,r", "1110000"}, {"smoothie:g,_,g", "1010000"},
      {"pie:3", "1010000"},     {"machine:2,1", "1110000"},    {"cloth:2x2,r,3", "0000001"},
  };
  for (const auto& [block, expected] : cases) {
    std::string taken;
    // A fresh board for each source makes its digit the loss from a single hit. The hit carries
    // Color1: in 1010000 for smoothie:g,_,g the second source takes nothing, where the r,r,r bar
    // loses one.
    for (const TriggerSource source : engine::EnumValues<TriggerSource>()) {
      Play(fmt::format("{} . . . b / # . . . y", block));
      const int before = Durability(0, 1);
      Hit(0, 1, source, 1, DropType::Color1);
      taken += std::to_string(before - Durability(0, 1));
      Rest();
    }
    EXPECT_EQ(taken, expected) << block;
  }
}

TEST_F(BlockTest, ATrayGivesACupcakeForEveryHitAndThenMakesWay) {
  Play("goal cupcake 9 / grid / r g / cupcake:3 # / #+biscuit #");
  BlockModel* tray = BlockManager::Instance->GetBlocks(BlockType::CupcakeBlock).at(0);
  // A commit only reserves a hit: the tray of 3 counts as 2 until the commit is removed, and the
  // hits below then find all 3 again.
  const int commit = tray->CommitDecrease();
  EXPECT_EQ(tray->GetCommitedDurability(), 2);
  tray->RemoveCommit(commit);
  EXPECT_FALSE(GnomeManager::Instance->GetIceObstacleObject(At(0, 0))->IsActive());

  // Three hits with the same id and no wait between them each count, unlike on a pie. The
  // durability is 0 at once, yet the squares stay locked for a while, so r g falls only during the
  // rest.
  for (const int col : {0, 1, 0}) Hit(col, 0, PowerUp, 1);
  EXPECT_EQ(Durability(0, 0), 0);
  EXPECT_TRUE(BoardManager::Instance->IsLocked(At(1, 1)));
  Rest();
  EXPECT_EQ(Board(), "_ _ / _ _ / r g");
  EXPECT_EQ(Collected(TargetType::Cupcake), 3);
  EXPECT_EQ(LimitManager::Instance->GetBoardCount(ObstacleType::BlockPlaceholder), 0);
  EXPECT_TRUE(GnomeManager::Instance->GetIceObstacleObject(At(0, 0))->IsActive());
}

TEST_F(BlockTest, ABarGivesEachSmoothieForItsColorOrForOnePowerUpAtATime) {
  Play("goal smoothie 9 / grid / smoothie:r,_,r,b # #");
  // The bar holds r, r and b, so it starts at 3. The hit without a color and the third Color1 hit
  // take nothing, which leaves 1 for the hammer.
  for (const DropType color : {DropType::None, DropType::Color1, DropType::Color1, DropType::Color1})
    Hit(1, 0, Neighbor, -1, color);
  EXPECT_EQ(Durability(0, 0), 1);
  HitAndRest(2, 0);
  EXPECT_EQ(Board(), "_ _ _");
  EXPECT_EQ(Collected(TargetType::Smoothie), 3);

  Play("smoothie:r,g,b # #");
  // Id 1 takes one, and id 2 comes too soon after it. After 0.6 seconds id 1 is refused as already
  // used, but id 2 counts, since its early hit was not remembered.
  Hit(0, 0, PowerUp, 1);
  Hit(0, 0, PowerUp, 2);
  RunFor(0.6);
  Hit(0, 0, PowerUp, 1);
  EXPECT_EQ(Durability(0, 0), 2);
  Hit(0, 0, PowerUp, 2);
  EXPECT_EQ(Durability(0, 0), 1);
}

TEST_F(BlockTest, AClothCollectsItsItemsAndThenMatchesWhatWasUnderIt) {
  Play("b+cloth:4x1,r,3 b b y / . . . . / r r g r");
  EXPECT_EQ(Cell(3, 2), "y+#");
  // The swipe makes r r r g in the bottom row. Those three r use up the cloth, and the b b b it
  // covered then match in turn.
  Swipe(3, 0, 2, 0);
  Rest();
  EXPECT_EQ(Board(), "_ _ _ y / . . . . / _ _ _ g");
}

TEST_F(BlockTest, APieTakesEachPowerUpOnceAndTheHammerAlways) {
  Play("pie:4 # / # #");
  const auto hit = [&](TriggerSource source, int id, double then) {
    Hit(0, 0, source, id);
    RunFor(then);
    return Durability(0, 0);
  };
  EXPECT_EQ(hit(PowerUp, -1, 0.5), 3);
  EXPECT_EQ(hit(PowerUp, 7, 0.5), 3) << "too soon";
  // By now enough time has passed, so this hit fails only because -1 was used before. The hammer
  // carries the same -1 and still counts both times.
  EXPECT_EQ(hit(PowerUp, -1, 1), 3);
  EXPECT_EQ(hit(Hammer, -1, 1), 2);
  EXPECT_EQ(hit(Hammer, -1, 1), 1);
}

TEST_F(BlockTest, ABrokenPieThrowsARainbowOntoAPlainDropOrElseItsOwnSquare) {
  for (const auto& [other, expected] :
       {std::pair("r", "_ _ . . / _ _ . rainbow"), {"bomb", "_ _ . . / rainbow _ . bomb"}}) {
    Play(fmt::format("goal pie 2 / grid / pie:1 # . . / # # . {}", other));
    // With a bomb as the only other piece, the rainbow ends at the pie's bottom left, not at the
    // square that was hit.
    HitAndRest(1, 0);
    EXPECT_EQ(Board(), expected);
    EXPECT_EQ(Collected(TargetType::Pie), 1);
  }
}

TEST_F(BlockTest, AMachineThrowsByItsPatternUntilAKindRunsOut) {
  Play("pattern p icecream / grid / machine:1,2,p . . . . / # r+nomachine g . b+nomachine");
  Hit(0, 0, Hammer);
  RunFor(1);
  HitAndRest(0, 0);
  // Two hits have replaced only g, as r and b stand on nomachine squares. The next two hits put an
  // icecreamspecial on each of these and break the machine.
  EXPECT_EQ(Board(), "# . . . . / # r icecream1 . b");
  HitAndRest(0, 0);
  HitAndRest(0, 0);
  EXPECT_EQ(Board(), "_ . . . . / _ icecreamspecial1 icecream1 . icecreamspecial1");
}

TEST_F(BlockTest, AMachineWithNowhereToThrowTakesOnlyItsLastHit) {
  Play("machine:2,0 / #");
  HitAndRest(0, 0);
  EXPECT_EQ(Durability(0, 0), 2);
  EXPECT_EQ(Board(), "# / #");

  // The last hit is taken even with no target, because the machine's own squares come free and the
  // icecream lands there.
  Play("machine:1,0 / #");
  HitAndRest(0, 0);
  EXPECT_EQ(Board(), "_ / icecream1");
}

}  // namespace
}  // namespace Match3
