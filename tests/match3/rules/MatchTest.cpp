/*
 * Checks which groups of drops MatchManager accepts, what piece they leave and where. Most tests
 * start a match from one chosen square and read the board at once, before gravity moves anything;
 * the last one swipes and lets a cascade run to its end to check the counts.
 */
#include "match3/model/board/BoardManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

class MatchTest : public BoardTest {
 protected:
  // The board as it is at once, before anything falls.
  std::string MatchAt(std::string_view level, int col, int row) {
    Build(level);
    MatchManager::Instance->CheckLocalMatch(At(col, row));
    const std::string board = Board();
    // Lets the board settle after it was read, so nothing is left running when the next level is
    // built.
    Rest();
    return board;
  }
};

TEST_F(MatchTest, EveryShapeMakesItsPieceWhereItWasSoughtInEveryOrientation) {
  const std::pair<const char*, const char*> shapes[] = {
      {"r r r", "_"},
      {"r r / r r", "plane"},
      {"r r . / r r r", "plane"},
      {"r . . / r . . / r r r", "bomb"},
      {"r r r / . r . / . r .", "bomb"},
      {"r r r r / . r . . / . r . .", "bomb"},
      {"r r r r r", "rainbow"},
      {"r r r r r / . . r . . / . . r . .", "rainbow"},
  };
  for (const auto& [shape, piece] : shapes) {
    // The three bits mirror in x, mirror in y and swap the axes, which together give all eight
    // orientations of a shape.
    for (int orientation = 0; orientation < 8; ++orientation) {
      // Parsed anew each time, because the squares are changed in place.
      LevelData level = Parse(shape);
      for (SquareData& square : level.squares) {
        if (orientation & 1) square.x = level.width - 1 - square.x;
        if (orientation & 2) square.y = level.height - 1 - square.y;
        if (orientation & 4) std::swap(square.x, square.y);
      }
      // Swapped only after the loop, which still mirrors by the old width and height.
      if (orientation & 4) std::swap(level.width, level.height);
      Build(level);

      const SquareData& origin = level.squares.front();
      ASSERT_TRUE(MatchManager::Instance->CheckLocalMatch(At(origin.x, origin.y))) << Board();
      for (const SquareData& square : level.squares) {
        // Holes in the shape are skipped. The new piece must lie on the square where the search
        // began, and all others must be empty.
        if (square.squareType == SquareType::Base)
          EXPECT_EQ(Cell(square.x, square.y), &square == &origin ? piece : "_") << Board();
      }
    }
  }
}

TEST_F(MatchTest, AFireworkLiesAcrossItsLineAndTheOrderOfShapesDecidesWhatIsLeft) {
  EXPECT_EQ(MatchAt("r r r r", 1, 0), "_ fwv _ _");
  EXPECT_EQ(MatchAt("r / r / r / r", 0, 0), "_ / _ / _ / fwh");
  // The square of four takes one neighbor with it and leaves the sixth red. The plus below is no
  // shape of its own, so only its row of three goes and the ends of its column stay.
  EXPECT_EQ(MatchAt("r r r / r r r", 0, 0), "_ _ _ / plane _ r");
  EXPECT_EQ(MatchAt(". r . / r r r / . r .", 1, 1), ". r . / _ _ _ / . r .");
}

TEST_F(MatchTest, OnlyFreeColorsTakePart) {
  // A wall between drops does not prevent a match, and chained or frozen drops take part but lose
  // a layer instead of vanishing. Honey, power-ups and cups do not match.
  EXPECT_EQ(MatchAt("r r+wall-left r", 0, 0), "_ _ _");
  EXPECT_EQ(MatchAt("r r+honey r", 0, 0), "r r+honey1 r");
  EXPECT_EQ(MatchAt("bomb bomb bomb", 0, 0), "bomb bomb bomb");
  EXPECT_EQ(MatchAt("cup cup cup", 0, 0), "cup cup cup");
  EXPECT_EQ(MatchAt("r r+chain2 r+icecube", 0, 0), "_ r+chain1 r");
  EXPECT_EQ(MatchAt("r+chain r+chain r+chain r+chain2", 0, 0), "fwv r r r+chain1");

  Build("r r r");
  // With one of three drops still moving, or locked as below, only two remain and nothing matches.
  GravityManager::Instance->SetUnstable(At(2, 0));
  EXPECT_FALSE(MatchManager::Instance->CheckLocalMatch(At(0, 0)));
  Build("r r r");
  BoardManager::Instance->LockSquare(At(2, 0), "busy");
  EXPECT_FALSE(MatchManager::Instance->CheckLocalMatch(At(0, 0)));
}

TEST_F(MatchTest, EveryDropOfACascadeCountsWhetherRemovedOrMerged) {
  Play("goal r 9 g 9 / grid / g g . . . . / r r b r g g / . . r . . .");
  Swipe(2, 0, 2, 1);
  Rest();
  EXPECT_EQ(Board(), "_ _ . . . . / g g fwv _ g g / . . b . . .");
  // The red merged into the firework counts like the three removed, giving 4.
  EXPECT_EQ(Collected(TargetType::Color1), 4);

  // Once the three reds are gone, two greens fall beside the one that was swiped away and match
  // too. Both threes count, but only one move is spent.
  Play("goal r 9 g 9 / grid / . g g . / r r g r");
  Swipe(3, 0, 2, 0);
  Rest();
  EXPECT_EQ(Board(), ". _ _ . / _ _ _ _");
  EXPECT_EQ(std::tuple(Collected(TargetType::Color1), Collected(TargetType::Color4), MovesLeft()),
            std::tuple(3, 3, 98));
}

}  // namespace
}  // namespace Match3
