/*
 * Starts the animations of pieces directly through their controllers on a small board, lets game
 * time run and compares where things ended up. Several tests look twice, midway and at rest, since
 * a piece can arrive correctly after a wrong journey. Callbacks made by Note write into one shared
 * list, so its order is the order of the calls. The last tests turn to pools, where the count of
 * idle objects tells what is in use.
 */
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/board/ContainerManager.h"
#include "match3/model/gravity/GravityPathSearcher.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/pieces/ContainerController.h"
#include "match3/view/pieces/DropController.h"
#include "tests/support/BoardTest.h"

namespace {

using namespace engine;
using namespace Match3;
using testing::ElementsAre;

class PiecesTest : public BoardTest {
 protected:
  PiecesTest() { Build("g y g / b r b / y g y"); }

  static Ref<ContainerController> Piece(int col = 1, int row = 1) {
    return ContainerManager::Instance->GetContainerController(At(col, row));
  }
  static float DistanceFrom(Ref<Node> node, int col, int row) {
    return glm::distance(Vec2(node->Position()), Vec2(WorldPositionOf(At(col, row))));
  }
  Action<> Note(std::string text) {
    return [this, text] { notes.push_back(text); };
  }

  std::vector<std::string> notes;
};

TEST_F(PiecesTest, FallsGoOnAlongTheCurveAndEndOnTheirSquare) {
  // The key moves on by 4 for a square straight down and by 6 for a diagonal one, counted from
  // where the last fall stopped: 12 and two squares give 20, 20 and a diagonal give 26. It stops
  // at 80, where 76 and three squares would make 88.
  const struct {
    int keyBefore, toCol, toRow, keyAfter;
  } falls[] = {{0, 1, -2, 12}, {12, 1, -1, 20}, {0, 0, 0, 6}, {20, 2, 0, 26}, {76, 1, -2, 80}};
  for (const auto& fall : falls) {
    notes.clear();
    Piece()->lastCurveIndex = fall.keyBefore;
    Piece()->AnimateTo({At(1, 1), At(fall.toCol, fall.toRow)}, Note("release"), Note("land"), Note("check"));
    EXPECT_EQ(Piece()->lastCurveIndex, fall.keyAfter);
    RunFor(1);
    EXPECT_LT(DistanceFrom(Piece()->node, fall.toCol, fall.toRow), 1e-3);
    EXPECT_THAT(notes, ElementsAre("release", "land", "check"));
  }
}

TEST_F(PiecesTest, AFallThatIsCutShortStillRunsEachActionOnce) {
  Piece()->AnimateTo({At(1, 1), At(1, -2)}, Note("release"), Note("land"), Note("check"));
  Step();
  Piece()->Clear();
  EXPECT_FALSE(AnimationTracker::Instance->IsAnyPlaying());
  RunFor(1);
  // Clear runs the three that are still waiting, in the reverse order of an undisturbed fall. A
  // repeated entry would mean that the cancelled fall had gone on.
  EXPECT_THAT(notes, ElementsAre("check", "land", "release"));
}

TEST_F(PiecesTest, SwapsMoveTowardTheirSquareAndKeepThePieceUpright) {
  for (const auto swap :
       {&ContainerController::AnimatePrimarySwap, &ContainerController::AnimateSecondarySwap}) {
    for (const SquarePosition step : SquarePosition::FourNeighbours) {
      const SquarePosition to = At(1, 1) + step;
      const auto sprite = Piece()->contentRoot->GetInChildren<SpriteRenderer>();
      Piece()->node->SetPosition(WorldPositionOf(At(1, 1)));
      ((*Piece()).*swap)(At(1, 1), to, nullptr);
      RunFor(0.12);
      EXPECT_LT(DistanceFrom(sprite->node, to.col, to.row), 0.5);
      EXPECT_NEAR((sprite->node->Rotation() * Vec3(0, 1, 0)).y, 1, 1e-4);
      RunFor(0.2);
      EXPECT_LT(DistanceFrom(sprite->node, to.col, to.row), 1e-3);
      EXPECT_EQ(sprite->sorting.layer, "Match3.Pieces");
    }
  }
}

TEST_F(PiecesTest, AContainerComesOutOfThePoolWholeUprightAndAtRest) {
  const Ref<Node> used = Pool::Of("Container")->Spawn();
  const auto container = used->Get<ContainerController>();
  container->AnimateSwapUnavailable(At(1, 1), At(1, 2), nullptr);
  container->lastCurveIndex = 24;
  container->AnimatePortalIn();
  Step();
  container->Clear();
  Pool::Despawn(used);

  // The checks below use the old references, which proves nothing unless the pool hands out the
  // same node.
  ASSERT_EQ(Pool::Of("Container")->Spawn(), used);
  RunFor(0.5);
  EXPECT_EQ(used->localScale, Vec3(1));
  EXPECT_EQ(container->contentRoot->localEuler, Vec3(0));
  EXPECT_EQ(container->lastCurveIndex, 0);
}

TEST_F(PiecesTest, AWaveMovesItsNeighboursAndBackButNotThePieceAtItsCentre) {
  Piece(2, 1)->AnimateShakeAway(At(1, 1), At(2, 1), {});
  // Centre and square are the same here, so there is no direction to move in. Dividing by the zero
  // length would give NaN, which fails the comparisons below as well.
  Piece(1, 1)->AnimateShakeClose(At(1, 1), At(1, 1), {});
  Piece(0, 0)->AnimateShakeFireworkClose(At(0, 0), At(0, 0));
  RunFor(0.2);
  EXPECT_NEAR(Piece(2, 1)->node->Position().x - WorldPositionOf(At(2, 1)).x, 0.5, 0.02);
  EXPECT_LT(DistanceFrom(Piece(1, 1)->node, 1, 1), 1e-4);
  EXPECT_LT(DistanceFrom(Piece(0, 0)->node, 0, 0), 1e-4);
  RunFor(0.2);
  EXPECT_LT(DistanceFrom(Piece(2, 1)->node, 2, 1), 1e-4);
}

TEST_F(PiecesTest, TheTimerOfAClearedQuickDestroyLeavesTheNextAnimationAlone) {
  const auto drop = Piece()->dropController;
  drop->ImmediateDestroy(Note("release"), Note("gone"));
  RunFor(0.4);
  drop->Clear();
  drop->node->SetActive(true);
  drop->AnimateDestroy(true, Note("fall"), Note("burst"));
  RunFor(0.25);
  EXPECT_THAT(notes, ElementsAre("release", "gone", "fall"));
  // Freezing before the burst must not swallow its callback, and the tracker must end with nothing
  // playing.
  drop->FreezeAnimation();
  RunFor(1);
  EXPECT_THAT(notes, ElementsAre("release", "gone", "fall", "burst"));
  EXPECT_FALSE(AnimationTracker::Instance->IsAnyPlaying());
}

TEST_F(PiecesTest, ABlastPushesADropAwayFromTheBomb) {
  const auto drop = Piece(0, 1)->dropController;
  drop->AnimateBombStageDestroy(3, false, At(2, 1), At(0, 1), nullptr, nullptr);
  RunFor(0.07);
  // The sprite is measured against its own node, so the push is a move inside the piece. The bomb
  // is two columns to the right on the same row, hence a negative x and no y.
  const Vec3 push = drop->node->GetInChildren<SpriteRenderer>()->node->Position() - drop->node->Position();
  EXPECT_LT(push.x, -0.1);
  EXPECT_NEAR(push.y, 0, 1e-4);
  RunFor(0.5);
  EXPECT_TRUE(drop->node->Get<Animator>()->IsIn("Idle"));
}

TEST_F(PiecesTest, ASpinningRainbowGoesOnWhereItWasAfterBeingHidden) {
  Build("rainbow");
  const Ref<Node> drop = Piece(0, 0)->dropController->node;
  const Ref<Node> wheel = drop->FindDeep("Wheel");
  RunFor(1);
  const float angle = wheel->localEuler.z;
  // An angle of 0 would let a wheel that starts over pass the last check.
  ASSERT_NE(angle, 0);
  drop->SetActive(false);
  drop->SetActive(true);
  EXPECT_NEAR(wheel->localEuler.z, angle, 0.01);
}

TEST_F(PiecesTest, PoolsAreFilledToTheLevel) {
  Build("box2 box2 box2 box2 box2 box2 . / box5 box5 box5 box5 box5 box5 r");
  // Fourteen cells less the gap make 13 lights, and twelve boxes make 12 particles, but the sound
  // stays at 10, and chains, absent here, get nothing.
  EXPECT_EQ(Pool::Find("SquareHighlightAnimation")->IdleCount(), 13);
  EXPECT_EQ(Pool::Find("BoxParticle")->IdleCount(), 12);
  EXPECT_EQ(Pool::Find("BoxDestroy1Audio")->IdleCount(), 10);
  EXPECT_EQ(Pool::Find("ChainParticle")->IdleCount(), 0);
}

TEST_F(PiecesTest, ASquareThatShinesAgainKeepsItsOneLight) {
  const Ref<Pool> lights = Pool::Find("SquareHighlightAnimation");
  BoardManager::Instance->AnimateSquareView(At(1, 1));
  RunFor(0.3);
  BoardManager::Instance->AnimateSquareView(At(1, 1));
  RunFor(0.9);
  // The first call was 1.2 seconds ago, yet the light goes back between 0.9 and 1.1 seconds after
  // the second, so its time counts from there. Nine squares have nine lights, and one in use
  // leaves 8.
  EXPECT_EQ(lights->IdleCount(), 8);
  RunFor(0.2);
  EXPECT_EQ(lights->IdleCount(), 9);
}

}  // namespace
