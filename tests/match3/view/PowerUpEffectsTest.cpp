/*
 * Plays the effects of power-ups through the animation helper, or spawns their objects from the
 * pool, and watches the callbacks and positions they produce. In most of these tests the callbacks
 * strike no square: they just record a frame, a time or a letter, and the record is compared
 * afterwards. The final test goes the other way, from taps on the screen to the board.
 */
#include "engine/render/Camera.h"
#include "engine/scene/Pool.h"
#include "match3/model/blocks/BlockManager.h"
#include "match3/model/board/BoardManager.h"
#include "match3/rules/boosters/BoosterManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/view/powerups/FireworkAnimationComponent.h"
#include "match3/view/powerups/PowerUpAnimationHelper.h"
#include "tests/drive/Gestures.h"
#include "tests/support/BoardTest.h"

namespace {

using namespace engine;
using namespace Match3;
using testing::ElementsAre;

class PowerUpEffectsTest : public BoardTest {
 protected:
  PowerUpEffectsTest() {
    Build("g y g pie:3 # / b r b # # / y g y b r");
    helper = Scenes::FindFirst<PowerUpAnimationHelper>();
  }

  // A rocket on its own, that has sent its first few squares.
  void LaunchRocket() {
    rocket = Pool::Of("Rocket")->Spawn();
    rocket->Get<FireworkAnimationComponent>()->RegisterDestroyPhaseEvent([this](int, int) { ++reports; });
    // A failed ASSERT here leaves this helper, not the test that called it.
    ASSERT_TRUE(RunUntil([&] { return reports == 5; }));
  }

  Ref<PowerUpAnimationHelper> helper;
  Ref<Node> rocket;
  int reports = 0;
};

TEST_F(PowerUpEffectsTest, AFireworkReportsEverySquareOnceHitFirstAndRefillLater) {
  std::map<int, std::vector<int>> frames;  // by offset
  const auto note = [&](int offset, int direction) {
    EXPECT_GE(offset * direction, 0);
    frames[offset].push_back(Time::FrameCount());
  };
  // The same callback serves for the hit and the refill, so a complete entry holds two frames, the
  // hit's first.
  const auto rockets = helper->AnimateFirework(DropType::FireworkVertical, At(1, 1), note, note, nullptr);
  RunFor(0.15);
  helper->FailFirework(rockets[0], At(1, 0), DropType::FireworkVertical, true);
  EXPECT_LT(rockets[0]->Find("Flight")->Position().y, rockets[1]->Find("Flight")->Position().y - 2);
  Rest();

  // Each rocket covers 31 squares counting its start, and the two share the centre: 31 + 31 - 1 =
  // 61. The rocket that failed early still has to report its share.
  EXPECT_EQ(frames.size(), 61);
  for (const auto& [offset, when] : frames) ASSERT_EQ(when.size(), 2) << offset;
  for (int offset = 1; offset < 9; ++offset) {
    EXPECT_EQ(frames[offset][0] - frames[offset - 1][0], 3);
    EXPECT_GT(frames[offset][1], frames[offset][0]);
    EXPECT_EQ(frames[offset], frames[-offset]);
  }
}

TEST_F(PowerUpEffectsTest, ARocketThatIsPutAwayEarlySendsTheRest) {
  LaunchRocket();
  Pool::Despawn(rocket);
  // Five were sent in flight and the remaining 26 on despawn, so no square is left waiting for its
  // report.
  EXPECT_EQ(reports, 31);
}

TEST_F(PowerUpEffectsTest, ARocketSendsNothingWhileItsSceneUnloads) {
  LaunchRocket();
  Scenes::Unload("Match3Scene");
  Step();
  ASSERT_FALSE(rocket);
  // Unlike a despawn, an unload must not send the remaining 26, as their receivers may be going
  // away with the scene.
  EXPECT_EQ(reports, 5);
}

TEST_F(PowerUpEffectsTest, APlaneRaisesAllItsEventsBeforeItLandsWhicheverWayItFlies) {
  for (const bool fast : {false, true}) {
    for (int square = 0; square < 9; ++square) {
      // Square 4 is At(1, 1), the plane's own start, so a flight of no length is among the nine.
      const SquarePosition target = At(square % 3, square / 3);
      std::string story;
      const auto note = [&](char letter) { return [&story, letter](auto...) { story += letter; }; };
      // Declared first because reach needs the plane, which the helper returns only after it has
      // been given reach.
      Ref<Node> plane;
      const auto reach = [&] {
        story += 'r';
        EXPECT_LT(glm::distance(plane->Find("planeObject")->Position(), WorldPositionOf(target)), 0.25);
      };
      plane = helper->AnimatePlane(At(1, 1), target, true, false, false, note('w'), note('s'), note('d'),
                                   note('f'), note('c'), reach, fast);
      EXPECT_TRUE(RunUntil([] { return !AnimationTracker::Instance->IsAnyPlaying(); }, 1.5));
      EXPECT_EQ(story, "wsdfrc") << target.Label();
    }
  }
}

TEST_F(PowerUpEffectsTest, APlaneReservesItsHitOnAPieUntilItLands) {
  const BlockModel& pie = *BlockManager::Instance->GetBlock(At(3, 2));
  EXPECT_EQ(helper->GetPlaneTargetGlobalPosition(At(3, 2)), WorldPositionOf(At(3, 2)) + Vec3(0.5, 0, 0));
  helper->AnimatePlane(At(0, 0), At(3, 2), true, false, false, {}, {}, {}, {}, {}, {});
  // One hit is reserved during the flight, 3 - 1 = 2. The callbacks are empty, so nothing strikes
  // the pie, and landing gives the reserved point back.
  EXPECT_EQ(pie.GetCommitedDurability(), 2);
  Rest();
  EXPECT_EQ(pie.GetCommitedDurability(), 3);
}

TEST_F(PowerUpEffectsTest, ARainbowKeepsItsTimes) {
  std::vector<double> times;
  const auto note = [&, start = Time::Now()] { times.push_back(Time::Now() - start); };
  helper->AnimateRainbow(At(1, 1), 1.5, note, note, note);
  helper->AnimateRainbowTrailFast(At(0, 0), At(4, 2), note);
  Rest();
  const auto near = [](double seconds) { return testing::DoubleNear(seconds, 0.02); };
  // The four entries are the rainbow's three calls and the trail's one, in order of time; 1.5 is
  // the duration passed in.
  EXPECT_THAT(times, ElementsAre(near(0.25), near(0.3), near(1.5), near(2.5)));
}

TEST_F(PowerUpEffectsTest, BeesLeaveForTheFourCornersInTurnAndReturnToTheirPool) {
  std::set<std::pair<bool, bool>> corners;
  for (int turn = 0; turn < 4; ++turn) {
    const Ref<Node> bee = Pool::Of("Bee")->Spawn(Vec3(1, 2, 0));
    const Ref<Node> body = bee->Find("beeObject");
    EXPECT_EQ(body->Position(), Vec3(1, 2, 0));
    ASSERT_TRUE(RunUntil([&] { return glm::length(body->Position()) > 20; }, 5));
    corners.emplace(body->Position().x > 0, body->Position().y > 0);
    EXPECT_TRUE(RunUntil([&] { return !Pool::IsSpawned(bee); }, 2));
  }
  EXPECT_EQ(corners.size(), 4);
}

TEST_F(PowerUpEffectsTest, EffectsLeaveNothingBehindWhenTheLevelIsRebuilt) {
  const int before = BoardManager::Instance->animationsRoot->ChildCount();
  // Given to callbacks that are not due within the first 0.4 seconds, so a call means that an
  // effect ran on after the rebuild.
  const auto fail = [](auto...) { ADD_FAILURE() << "an effect has outlived its level"; };
  helper->AnimatePlane(At(0, 0), At(2, 2), true, false, false, {}, {}, {}, {}, fail, fail);
  helper->AnimateRainbow(At(1, 1), 3, {}, fail, fail);
  helper->AnimateRainbowTrail(At(-5, -5), At(4, 2), fail);
  RunFor(0.4);
  Build("r g");
  RunFor(5);
  EXPECT_EQ(BoardManager::Instance->animationsRoot->ChildCount(), before);
}

TEST_F(PowerUpEffectsTest, AnArmedHammerStrikesTheSquareThatIsTappedAndIsPutAwayByATapBesideTheBoard) {
  Play("r cup");
  const auto tap = [](int col, int row) {
    drive::TapAt(Camera::Main()->WorldToScreen(WorldPositionOf(At(col, row))));
  };
  BoosterManager& boosters = *BoosterManager::Instance;
  boosters.SetHammerSelection(true);
  tap(1, 0);
  // A tap on the cup neither strikes nor puts the hammer away; one at row 4, beside the board,
  // does put it away.
  EXPECT_TRUE(boosters.IsHammerSelected());
  tap(1, 4);
  EXPECT_FALSE(boosters.IsHammerSelected());

  boosters.SetHammerSelection(true);
  tap(0, 0);
  Rest();
  EXPECT_EQ(Board(), "_ cup");
}

}  // namespace
