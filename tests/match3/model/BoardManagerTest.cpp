/*
 * Builds levels from text or from hand-altered data and checks what the board makes of them: its
 * squares, locks, camera, areas and the state left when one level replaces another. Build leaves
 * the pieces standing until gravity is enabled, so a test can compare the board before and after
 * it moves. Moves between areas take time and lock user actions, so they are awaited before the
 * result is read. Rows count from the bottom, though a level's text starts with the top row.
 */
#include "engine/render/Camera.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/gravity/GravityManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/model/level/LevelModel.h"
#include "match3/model/walls/WallManager.h"
#include "match3/rules/matching/MatchManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "tests/support/BoardTest.h"

namespace Match3 {
namespace {

class BoardManagerTest : public BoardTest {
 protected:
  static BoardManager& Manager() { return *BoardManager::Instance; }

  // Waits for the unlock as well as the index, so that the move is over when the caller goes on. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  void AwaitArea(int index) {
    ASSERT_TRUE(RunUntil([&] {
      return Manager().activeBoardAreaIndex == index && !StateManager::Instance->IsUserActionsLocked();
    }));
  }

  // The first area is the two bottom lines, rows 0 and 1, and the second is rows 3 and 4, with a
  // row of holes between them. Both have a wall at the same place, which tells whether walls go
  // with their own area.
  static constexpr std::string_view TwoAreas = R"(
    area 0,0..2,1
    area 0,3..2,4 separated
    grid
      r       g+wall-left  honey1
      b       y            p
      .       .            .
      honey2  jam          garland3
      r       g+wall-left  box1)";
};

TEST_F(BoardManagerTest, BuildsTheRingAndFillsWithoutMatches) {
  Build("colors r b y g / grid / ? ? ? ? ? ? / ? ? ? ? ? ? / ? ? r r ? ? / ? ? ? ? ? ? / ? ? ? ? ? ?");
  // The ring adds three squares on each side: 6 + 6 = 12 columns and 5 + 6 = 11 rows around the 30
  // in play.
  EXPECT_EQ(Manager().GetAllSquares().size(), 12 * 11);
  EXPECT_EQ(Manager().SquaresInPlay().size(), 30);
  for (const SquareModel* square : Manager().SquaresInPlay()) {
    EXPECT_TRUE(square->HasDrop());
    EXPECT_FALSE(MatchManager::Instance->CheckInitialBoardMatches(square->pos)) << Board();
  }
}

TEST_F(BoardManagerTest, OddLevelsStillPlay) {
  LevelData level = Parse("r r r / g b+wall-right y+wall-left / _ _ _");
  // The last square is the bottom right one, which then reads as a hole. The lines below add
  // unknown enum values, a cloth with its corners the wrong way round, a portal without an exit
  // and a lone area.
  level.squares.pop_back();
  level.targets.push_back({static_cast<TargetType>(9), 1});
  level.gnomes = {{0, 0, static_cast<GnomeType>(9)}};
  level.tableCloths = {{2, 0, 0, 2, TargetType::Color1, 1}};
  level.portals = {{1, 0, -1, -1}};
  level.boardAreas = {{1, 0, 0, 1, 1}};
  level.backgroundId = 7;  // which this build lacks
  Build(level);
  const auto errors = TakeLog(engine::LogType::Error);
  EXPECT_THAT(errors, testing::Contains("TableCloth positions wrong: [2,0][0,2]"));
  EXPECT_THAT(errors, testing::Not(testing::Contains(testing::HasSubstr(engine::Assets::missingPrefix))));
  EXPECT_FALSE(Manager().IsMultipleBoard());
  // The right side of b and the left side of y are the same edge, so the two walls count as one.
  EXPECT_EQ(Manager().currentLevel->walls.size(), 1);

  Rest();
  EXPECT_EQ(Board(), "r r r / g b y / _ _ .") << "nothing matches or falls at the start";
  // Only now may pieces move: g drops from row 1 into the empty square below it.
  GravityManager::Instance->EnableGravity();
  Rest();
  EXPECT_EQ(Cell(0, 0), "g");
}

TEST_F(BoardManagerTest, AMissingOrFaultyLevelGivesTheTestLevel) {
  OpenScene();
  LevelManager& levels = *Get<LevelManager>();
  levels.LoadLevel(1, LevelType::Master);
  levels.LoadLevel(9999, LevelType::Master);
  // The 9999 moves belong to the test level, not to the number asked for: the faulty level below
  // gives them too, although its own limit is 3.
  EXPECT_EQ(std::pair(levels.currentLevelNo, MovesLeft()), std::pair(1, 9999));

  levels.editorLevelData = LevelData{.width = -1, .moveLimit = 3};
  levels.LoadFromEditor();
  EXPECT_EQ(MovesLeft(), 9999);
}

TEST_F(BoardManagerTest, WorldPointsAndSquaresAgree) {
  // An odd and an even number of columns and rows, because the middle of the board falls on a
  // square in one case and between two in the other.
  for (const char* level : {"? ? ? / ? ? ?", "? ? ? ? / ? ? ? ? / ? ? ? ?"}) {
    Build(level);
    const engine::Vec2 center = WorldPositionOf(At(0, 1));
    // Squares are one unit wide, and a point on the edge between two goes to the left one: half a
    // unit right of the center is still column 0, half a unit left is already column -1.
    EXPECT_EQ(Manager().RealPositionToSquarePosition(center + engine::Vec2(0.5f, -0.4f)).Label(), "[0,1]");
    EXPECT_EQ(Manager().RealPositionToSquarePosition(center + engine::Vec2(-0.5f, 0.6f)).Label(), "[-1,2]");
    EXPECT_FALSE(
        Manager().ValidatePosition(Manager().RealPositionToSquarePosition(center + engine::Vec2(15, -1))));
  }
}

TEST_F(BoardManagerTest, TheCameraMakesRoomForAGeneratorAtTheTop) {
  // Both boards have nine rows. Moving the generator from the top row to the second lowers the
  // half height by 0.5, so the view is one unit shorter. Both sizes are exact as floats and can be
  // compared with ==.
  for (const auto [top, halfHeight] : {std::pair("G / ?", 5.25f), {"? / G", 4.75f}}) {
    Build(fmt::format("pattern p generator / key G=?+spawn:p / grid / {} / ? / ? / ? / ? / ? / ? / ?", top));
    EXPECT_EQ(Manager().boardCamera->orthographicSize, halfHeight);
  }
}

TEST_F(BoardManagerTest, ASquareIsLockedWhileItHoldsAnyLabel) {
  Build("r");
  for (const char* label : {"A", "A", "B"}) Manager().LockSquare(At(0, 0), label);
  // Labels are not counted: one unlock releases A although it was locked twice. Unlocking C, which
  // was never set, changes nothing, and B alone keeps the square locked.
  for (const char* label : {"A", "C"}) Manager().UnlockSquare(At(0, 0), label);
  EXPECT_EQ(Manager().PrintLocks(), "B\n");
  Build("r");
  EXPECT_FALSE(Manager().IsLocked(At(0, 0)));
}

TEST_F(BoardManagerTest, UndoingASwapOfTwoEmptiedSquaresReleasesThem) {
  Build("_ _");
  bool isDone = false;
  // There is nothing to move back, yet the callback must still run, and here it does so before the
  // call returns.
  ContainerManager::Instance->UndoSwap(At(0, 0), At(1, 0), [&] { isDone = true; });
  EXPECT_TRUE(isDone);
  EXPECT_EQ(Manager().PrintLocks(), "");
}

TEST_F(BoardManagerTest, LeavingAnAreaReleasesItAndShowsTheNextInItsPlace) {
  Play(TwoAreas);
  EXPECT_TRUE(Manager().ValidatePosition(0, 0));
  EXPECT_FALSE(Manager().ValidatePosition(0, 3));
  const engine::Vec3 place = WorldPositionOf(At(0, 0));

  Manager().NextBoardArea();
  // This second call comes while the first move is under way and must not add to it: the obstacles
  // in row 1 lose one layer, not two, as in honey2 to honey1 and garland3 to garland2.
  Manager().NextBoardArea();
  EXPECT_TRUE(StateManager::Instance->IsUserActionsLocked());
  AwaitArea(2);
  // The corner of the new area stands where the corner of the old one was, so row 3 is now seen at
  // the place of row 0.
  EXPECT_NEAR(glm::distance(WorldPositionOf(At(0, 3)), place), 0, 1e-4);
  EXPECT_EQ(Board(), "r g honey1 / b y p / . . . / honey1 _ garland2 / r g box1");
  EXPECT_FALSE(WallManager::Instance->GetWallBetween(At(0, 0), At(1, 0)));
  EXPECT_TRUE(WallManager::Instance->GetWallBetween(At(0, 4), At(1, 4)));
}

TEST_F(BoardManagerTest, ARebuildDuringAnAreaMoveDoesNotBlockTheNext) {
  Play(TwoAreas);
  Manager().NextBoardArea();
  RunFor(0.5);
  Play(TwoAreas);
  // The whole jam shows that the first area is back as built; leaving it would have cleared the
  // jam. The next move must then finish despite the one cut off after 0.5 seconds.
  EXPECT_EQ(Cell(1, 1), "jam1");
  Manager().NextBoardArea();
  AwaitArea(2);
}

TEST_F(BoardManagerTest, NothingOfAClearedLevelReachesTheNext) {
  // Fifteen runs, at frames 1, 8 and so on to 99, cut the bomb's blast and what follows from it at
  // different moments.
  for (int frames = 1; frames < 100; frames += 7) {
    Play(R"(goal r 99 pie 1 gnome 1 breadster 9
            spawn top
            grid
              ?  ?                       ?          ?              ?
              ?  piggybank               honey6     breadstersingle ?
              ?  r+biscuit+gnome:2x1h    bomb+biscuit  pie:1       #
              ?  machine:1,1             garland    #              #
              ?  #                       ?+wall-up  ?              ?)");
    DoubleTap(2, 2);
    Step(frames);
    // Each row is shifted by one color, so nothing here can match or fall by itself. Any change,
    // lock or animation seen later must come from the level before.
    Build("r g b y p / g b y p r / b y p r g / y p r g b / p r g b y");
    const std::string before = Board();
    RunFor(4);
    ASSERT_EQ(Board(), before) << frames;
    ASSERT_EQ(Manager().PrintLocks() + AnimationTracker::Instance->PrintAnimations(), "") << frames;
  }
}

}  // namespace
}  // namespace Match3
