/*
 * Lays out small boards as text, sends them swipes, taps and double taps, and compares the pieces
 * and the moves left with what those gestures should leave. Swaps, matches and falls take time, so
 * the result of an accepted gesture is read after Rest. Text rows run from the top down, which
 * makes (0, 0) the first piece of the last row.
 */
#include "engine/render/Screen.h"
#include "match3/model/board/BoardManager.h"
#include "match3/rules/input/PlayerControlManager.h"
#include "match3/rules/state/StateManager.h"
#include "tests/drive/Gestures.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

class PlayerControlTest : public BoardTest {
 protected:
  // The offset is added in world space, before the conversion, so a distance given here means the
  // same on a screen of another size.
  static engine::Vec2 OnScreen(int col, int row, engine::Vec2 offset = {}) {
    return BoardManager::Instance->WorldPositionToScreenCoordinates(WorldPositionOf(At(col, row)) +
                                                                    engine::Vec3(offset, 0));
  }

  static void Tap(int col, int row) { PlayerControlManager::Instance->OnClick(At(col, row)); }
};

TEST_F(PlayerControlTest, ASwapCostsAMoveOnlyWhenItMatchesOrFires) {
  struct Case {
    const char* level;  // the bottom-left piece is swiped to the right
    const char* atRest;
    int moves;
  };
  // In "r g r r" the swap gives "g r r r", so the three reds go for one move. In "r g b" neither
  // order matches, so the pieces end where they began and nothing is spent.
  const Case cases[] = {
      {"r g r r", "g _ _ _", 1},
      {"r _ r r", "_ _ _ _", 1},
      {"coconut r", "coconut1 r", 0},
      {"g r / g r / r g", "_ _ / _ _ / _ _", 1},
      {"r g b", "r g b", 0},
      {"r g+wall-left r r", "r g r r", 0},
      {"r g+chain r r", "r g+chain1 r r", 0},
      {"r+icecube g r r", "r+icecube1 g r r", 0},
      {"r piggybank r r", "r piggybank1 r r", 0},
      {"r . r r", "r . r r", 0},
      {"_ r", "_ r", 0},
      {". b . . / r _ r r", ". b . . / r _ r r", 0},
      {"r fwv g", "_ r g", 1},
      {"fwh fwv g", "_ _ _", 1},
      {"rainbow g b g", "_ _ b _", 1},
      {"rainbow cup", "rainbow cup", 0},
      {"rainbow rainbow r", "_ _ _", 1},
      // The match waits for the rainbow, and still makes its piece.
      {"r rainbow r r r", "_ fwv _ _ _", 1},
  };
  for (const auto& [level, atRest, moves] : cases) {
    Play(level);
    Swipe(0, 0, 1, 0);
    Rest();
    EXPECT_EQ(Board(), atRest) << level;
    EXPECT_EQ(99 - MovesLeft(), moves) << level;
  }
}

TEST_F(PlayerControlTest, ADoubleTapFiresOnlyABarePowerUpThatHasFinishedAppearing) {
  Play("r . fwv+chain . r r g r / . . . . . . r .");
  DoubleTap(0, 1);
  DoubleTap(2, 1);
  Swipe(6, 0, 6, 1);
  // The square is unlocked a little before the new piece has finished appearing, and the next tap
  // has to fall into that gap. It is refused, so the count stays at the swipe's 98.
  ASSERT_TRUE(RunUntil([&] { return Cell(6, 1) == "fwv" && !BoardManager::Instance->IsLocked(At(6, 1)); }));
  DoubleTap(6, 1);
  Rest();
  EXPECT_EQ(MovesLeft(), 98);

  DoubleTap(6, 1);
  Rest();
  EXPECT_EQ(Board(), "r . fwv+chain1 . _ _ _ _ / . . . . . . _ .");
  EXPECT_EQ(MovesLeft(), 97);
}

TEST_F(PlayerControlTest, TheLastMoveCannotBeSpentTwice) {
  Play("moves 1 / grid / r g r r . b y b b . fwv");
  Swipe(0, 0, 1, 0);
  // Rest comes after all three gestures, so these two arrive while the first match is still
  // running. With a move to spend, this one would line up b b b in columns 6 to 8.
  Swipe(5, 0, 6, 0);
  DoubleTap(10, 0);
  Rest();
  EXPECT_EQ(Board(), "g _ _ _ . b y b b . fwv");
  EXPECT_EQ(MovesLeft(), 0);
}

TEST_F(PlayerControlTest, TwoTapsOnNeighboursSwapUnlessTheSelectionHasTimedOut) {
  Play("r g r r");
  Tap(0, 0);
  RunFor(4.1);
  EXPECT_FALSE(PlayerControlManager::Instance->IsSelected());
  // Columns 3 and 1 are not neighbours, so the next tap moves the selection instead of swapping.
  // The tap on column 0 then finds a neighbour selected.
  Tap(3, 0);
  Tap(1, 0);
  EXPECT_EQ(Board(), "r g r r");
  Tap(0, 0);
  Rest();
  EXPECT_EQ(Board(), "g _ _ _");
}

TEST_F(PlayerControlTest, NothingIsTakenWhileActionsAreLocked) {
  Play("r g r r bomb");
  StateManager::Instance->LockUserActions();
  Swipe(0, 0, 1, 0);
  DoubleTap(4, 0);
  EXPECT_EQ(Board(), "r g r r bomb");
}

TEST_F(PlayerControlTest, AFingerSwipesWithinThirtyDegreesOfAnAxisAndDoubleTapsWithinHalfASecond) {
  engine::Screen::Resize(1920, 1080);
  Play("r g r r . fwv");
  const auto swipe = [&](float degrees, float length) {
    drive::Drag(OnScreen(0, 0), OnScreen(0, 0,
                                         length * engine::Vec2(std::cos(glm::radians(degrees)),
                                                               std::sin(glm::radians(degrees)))));
    Rest();
    return Cell(0, 0);
  };
  EXPECT_EQ(swipe(32, 1), "r");
  EXPECT_EQ(swipe(0, 0.4f), "r");
  EXPECT_EQ(swipe(28, 1), "g");

  // The slow pair of taps goes first because it leaves the fwv in place for the quick pair to
  // fire.
  for (const auto [pause, cell] : {std::pair(0.6, "fwv"), {0.3, "_"}}) {
    drive::TapAt(OnScreen(5, 0));
    RunFor(pause);
    drive::TapAt(OnScreen(5, 0));
    Rest();
    EXPECT_EQ(Cell(5, 0), cell);
  }
}

}  // namespace
}  // namespace Match3
