/*
 * Checks how pieces come to rest: falling, sliding, passing walls and portals, spawning and
 * leaving at exits. Most tests build a board from text, enable gravity, let it rest and compare
 * the text of the result, in which obstacles carry their remaining durability, so box reads as
 * box1. The model moves a piece as soon as its fall begins, while its target stays locked until it
 * lands; some tests step in between these two moments. In the text a dot is a hole and an
 * underscore an empty square.
 */
#include "match3/model/board/BoardManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/gravity/SpawnManager.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/LimitManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

class GravityTest : public BoardTest {
 protected:
  struct Case {
    const char* level;
    const char* atRest;
  };

  // Build leaves gravity off, so without the first call the board would rest exactly as it was
  // written.
  void Settle() {
    GravityManager::Instance->EnableGravity();
    Rest();
  }

  // Builds each level anew, so no case depends on the one before, and prints the level's text when
  // its result differs.
  void ExpectEach(std::initializer_list<Case> cases) {
    for (const auto& [level, atRest] : cases) {
      Build(level);
      Settle();
      EXPECT_EQ(Board(), atRest) << level;
    }
  }
};

TEST_F(GravityTest, PiecesFallAndSlide) {
  // A straight fall goes before a slide: in r g over box _ it is g that drops, and r stays. Pieces
  // under a chain or honey do not move, while those in an icecube or box do. In the last case the
  // falling r completes a row of three, which leaves the board empty.
  ExpectEach({
      {"r / _ / g / _ / _", "_ / _ / _ / r / g"},
      {"r / . / _", "r / . / _"},
      {"r . / box _", "_ . / box1 r"},
      {"r g / box _", "r _ / box1 g"},
      {"r box / g _", "_ box1 / g r"},
      {"r . . / . _ . / . . _", "_ . . / . _ . / . . r"},
      {"coconut piggybank r+icecube popcorn icecream / _ _ _ _ _",
       "_ _ _ _ _ / coconut1 piggybank1 r+icecube1 popcorn1 icecream1"},
      {"r+chain r+honey coconut+box candle jam / _ _ _ _ _",
       "r+chain1 r+honey1 coconut1+box1 candle1 jam1 / _ _ _ _ _"},
      {"r r / _ _ / r _ / g b", "_ _ / r _ / r r / g b"},
      {"_ _ r / r r _", "_ _ _ / _ _ _"},
  });
}

TEST_F(GravityTest, WallsStopAFallOnlyWhereTheyCloseEveryWay) {
  // A slide can go across and then down, or down and then across, and one open way is enough. A
  // wall below r still lets it go across first; a second wall on its right, or one below the
  // neighbor, closes that way too.
  ExpectEach({
      {"r+wall-down / _", "r / _"},
      {"r+wall-down . / _ _", "_ . / _ r"},
      {"r+wall-down+wall-right . / _ _", "r . / _ _"},
      {"r+wall-down _+wall-down / _ _", "r _ / _ _"},
      {"r+wall-right _ / g+wall-right _", "r _ / g _"},
      {"r . / g _+wall-up+wall-left", "r . / g _"},
  });
}

TEST_F(GravityTest, PiecesFromOneSquareTakeTurnsLeftAndRight) {
  Build(". r . / . g . / . b . / . y . / _ box _ / _ . _ / _ . _");
  Settle();
  // Either side may come first, but then they alternate. If y goes left, b goes right, g left and
  // r right, which gives g . r over y . b.
  EXPECT_THAT(Board(), testing::AnyOf(testing::EndsWith("_ box1 _ / g . r / y . b"),
                                      testing::EndsWith("_ box1 _ / r . g / b . y")));
}

TEST_F(GravityTest, AFallLocksOnlyItsTargetAndNothingMovesWhileGravityIsOff) {
  Build("r / _ / _");
  GravityManager::Instance->DisableGravity();
  EXPECT_FALSE(GravityManager::Instance->CheckSquareGravity(At(0, 2)));
  GravityManager::Instance->EnableGravity();
  // No frame has run yet, but the model already has r at the bottom. The single line of locks is
  // one label made of the start and the target of the fall.
  EXPECT_EQ(Board(), "_ / _ / r");
  EXPECT_EQ(BoardManager::Instance->PrintLocks(), "[0,2][0,0]\n");
  EXPECT_FALSE(GravityManager::Instance->IsStable(At(0, 0)));
  Rest();
  EXPECT_TRUE(GravityManager::Instance->IsStable(At(0, 0)));
}

TEST_F(GravityTest, PortalsCarryPiecesOn) {
  // A piece leaves through an entrance as if the exit were the square below it. A wall under the
  // entrance or over the exit stops it, and so does a chain; one run can pass through two portals.
  ExpectEach({
      {"r . _+out:a / g . _ / b+in:a . _", "_ . r / _ . g / _ . b"},
      {"r+icecube2 . _+out:a / coconut2+in:a . _", "_ . r+icecube2 / _ . coconut2"},
      {"r+in:a . _+out:a+in:b . _+out:b", "_ . _ . r"},
      {"r+in:a . g+out:a", "r . g"},
      {"r+in:a+wall-down . _+out:a", "r . _"},
      {"r+in:a . _+out:a+wall-up", "r . _"},
      {"r+chain+in:a . _+out:a", "r+chain1 . _"},
      {"pattern p r g b / grid / _+spawn:p . _+out:a / _+in:a . _", "r . g / b . r"},
      // Whatever stands above the exit is not overwritten.
      {". . box / r+in:a . _+out:a", ". . box1 / r . _"},
      {". . g / r+in:a . _+out:a / . . _", ". . _ / _ . r / . . g"},
  });
}

TEST_F(GravityTest, PassingAPortalDoesNotCountAsANewPiece) {
  Build("cup+icecube+in:a . _+out:a");
  Settle();
  const LimitManager& limits = *LimitManager::Instance;
  EXPECT_EQ(Cell(2, 0), "cup+icecube1");
  // Both counts stay at 1. Were the exit to count the cup and its icecube as new, they would read
  // 2 and use up spawn limits.
  EXPECT_EQ(
      std::pair(limits.GetBoardCount(DropType::CookieAnimal1), limits.GetLevelCount(DropType::CookieAnimal1)),
      std::pair(1, 1));
  EXPECT_EQ(
      std::pair(limits.GetBoardCount(ObstacleType::IceCube1), limits.GetLevelCount(ObstacleType::IceCube1)),
      std::pair(1, 1));
}

// The end bonus and the boosters put a power-up where a piece may still be falling in: the bomb above it,
// held as the piece fell, must not follow it in only to be put over.
TEST_F(GravityTest, APowerUpPutWhereAPieceFallsInLeavesThePieceAboveWhereItWas) {
  Build("bomb / g / _");
  // The lock holds the bomb in row 2 while g falls past row 1 to row 0. Once it is released, the
  // plane replaces g before g has landed.
  BoardManager::Instance->LockSquare(At(0, 2), "busy");
  GravityManager::Instance->EnableGravity();
  EXPECT_EQ(Board(), "bomb / _ / g");
  BoardManager::Instance->UnlockSquare(At(0, 2), "busy");
  ReplaceWithPowerUp(At(0, 0), DropType::Plane);
  Rest();
  // The bomb comes down one row only and rests on the plane. The count of 1 shows that it was
  // neither lost nor doubled.
  EXPECT_EQ(Board(), "_ / bomb / plane");
  EXPECT_EQ(LimitManager::Instance->GetBoardCount(DropType::Bomb), 1);
}

TEST_F(GravityTest, SpawnPointsFollowTheirPatternsWithinTheLimits) {
  const auto column = [&](std::string_view settings) {
    // The only color is y, so a random piece is known. The first piece to spawn falls to the
    // bottom, so each result reads from right to left in the order of spawning.
    Build(fmt::format("colors y / {} / spawn top p / grid / _ / _ / _ / _", settings));
    Settle();
    return Board();
  };
  EXPECT_EQ(column("pattern p r g b"), "r / b / g / r");
  EXPECT_EQ(column("pattern p once r g"), "y / y / g / r");
  EXPECT_EQ(column("pattern p generator coconut2 ?+icecube bomb cup"), "cup / bomb / y+icecube1 / coconut2");
  EXPECT_EQ(column("pattern p r none"), "y / r / y / r");
  // The second cup would exceed the limit of one on the board, so y takes its turn and the pattern
  // goes on: cup, g, y, g.
  EXPECT_EQ(column("pattern p cup g / limit cup board 1"), "g / y / g / cup");
  EXPECT_EQ(column("pattern p r+icecube2 g / limit icecube level 1"), "g / y / g / r+icecube2");
  // With immediate, the limited cup and coconut come before the pattern, which then still starts
  // at r. In the next case, without it, the cup does not appear even at chance 100.
  EXPECT_EQ(
      column("pattern p immediate r g / limit cup level 1 chance 100 / limit coconut board 1 chance 100"),
      "g / r / coconut1 / cup");
  EXPECT_EQ(column("pattern p r g / limit cup level 1 chance 100"), "g / r / g / r");

  EXPECT_FALSE(SpawnManager::Instance->IsLimitedDrop(DropType::Color1));
  EXPECT_FALSE(SpawnManager::Instance->IsLimitedDrop(DropType::Color3));
  EXPECT_TRUE(SpawnManager::Instance->IsLimitedDrop(DropType::Color2));
}

TEST_F(GravityTest, NothingSpawnsUnderAWallOrWithoutColors) {
  ExpectEach({{"_+spawn+wall-up", "_"}, {"colors / grid / ?+spawn", "_"}});
}

TEST_F(GravityTest, ASpawnPointWaitsForTheSquareAboveWithoutUsingItsPattern) {
  Play("pattern p r g b / grid / box / _+spawn:p / _");
  GravityManager::Instance->EnableGravity();
  RunFor(2);
  EXPECT_EQ(Board(), "box1 / _ / _");
  Hit(0, 2, TriggerSource::Hammer);
  Rest();
  // The first piece is r and the second g, so waiting under the box has used up no step of the
  // pattern.
  EXPECT_EQ(Board(), "_ / g / r");
}

TEST_F(GravityTest, ATeacupLeavesAtAnExitOnceItIsUncovered) {
  Play("goal cup 3 / exit bottom / grid / g . g / cup . cup+icecube / _ . _");
  Settle();
  // The left cup has gone and the g above it has dropped to the bottom. The right cup stands at
  // the exit too, but its icecube keeps it there until the hammer breaks it.
  EXPECT_EQ(Board(), "_ . _ / _ . g / g . cup+icecube1");
  EXPECT_EQ(Collected(TargetType::CookieAnimal1), 1);

  Hit(2, 0, TriggerSource::Hammer);
  Rest();
  EXPECT_EQ(Board(), "_ . _ / _ . _ / g . g");
  EXPECT_EQ(Collected(TargetType::CookieAnimal1), 2);
}

TEST_F(GravityTest, EachRingOfABlastBreaksItsOwnWalls) {
  std::string level;
  for (int row = 0; row < 11; ++row) {
    for (int col = 0; col < 11; ++col) level += "wall-up+wall-right ";
    level += '\n';
  }
  Build(level);
  WallManager& walls = *WallManager::Instance;
  // Looks only up and right from each square, so an edge between two squares is counted once. Of
  // the outer edges it sees the 11 at the top and the 11 on the right.
  const auto standing = [&] {
    int count = 0;
    for (const SquareModel* square : BoardManager::Instance->SquaresInPlay()) {
      for (const SquarePosition side : {SquarePosition::Up, SquarePosition::Right})
        count += walls.IsWallBlockingBetween(square->pos, square->pos + side);
    }
    return count;
  };

  // The order matters: a ring that also broke walls further in would lower the count of a later
  // one, which going from the inside out would hide.
  const std::pair<void (WallManager::*)(SquarePosition), int> outsideIn[] = {
      {&WallManager::TriggerFourthRingWallPositions, 36},
      {&WallManager::TriggerThirdRingWallPositions, 28},
      {&WallManager::TriggerSecondRingWallPositions, 20},
      {&WallManager::TriggerFirstRingWallPositions, 8},
      {&WallManager::TriggerBaseWallPositions, 4}};
  for (const auto& [trigger, edges] : outsideIn) {
    const int before = standing();
    (walls.*trigger)(At(5, 5));
    EXPECT_EQ(before - standing(), edges);
  }
  walls.TriggerAllWalls();
  // The walls on the outer edge remain: 11 above the top row and 11 to the right of the last
  // column make 22.
  EXPECT_EQ(standing(), 22) << "those on the board's edge";
  Rest();
}

}  // namespace
}  // namespace Match3
