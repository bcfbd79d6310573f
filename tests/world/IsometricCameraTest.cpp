/*
 * Drives the isometric camera and its controller with posted input, signals and direct calls, then
 * checks where the view ends up. The fixture builds one rig and DragBy spreads a drag over frames;
 * results are read as projection coordinates, ground points or zoom size. Posted input needs a
 * Step before its effect can be read. The bounds are held against projection coordinates, so a
 * view that has sprung back rests at the soft bound less half its own extent.
 */
#include "world/camera/IsometricCamera.h"

#include "engine/injection/Context.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/signals/SignalBus.h"
#include "story/cutscenes/CutsceneManager.h"
#include "tests/support/ScreenTest.h"
#include "world/camera/IsometricCameraController.h"

using namespace engine;
using quimbrell::IsometricCamera;
using quimbrell::IsometricCameraController;

namespace {

// A rig on the ground with wide bounds, its drawing camera a child turned to look down on the café.
class IsometricCameraTest : public ScreenTest {
 protected:
  void SetUp() override {
    // Declared before Build so that the signal exists when the rig's components come up; the
    // cutscene test fires it through the same project context.
    ProjectContext::Create([](Container& c) { c.Signals().Declare<quimbrell::CutsceneSignal>(); });
    Build(
        R"(<IsometricCamera name="Rig" component="IsometricCameraController" IsometricCamera="Rig" Camera="View"
                WorldLowerBound="-40 0 -40" WorldUpperBound="40 0 40" ZoomLimit="2 8" ZoomSoftLimit="3 7">
               <Camera name="View" euler="30 -45 0" size="5"/>
             </IsometricCamera>)");
    camera = Get<IsometricCamera>("Rig");
    controller = Get<IsometricCameraController>("Rig");
  }

  Vec3 Projection() const { return camera->ProjectionVector(); }

  // A drag with the left button from one screen point to another, a step a frame, the release in a frame of
  // its own unless it is a flick.
  void DragBy(Vec2 from, Vec2 by, int frames, bool flick = false) {
    Input::Post(MouseMoved{from});
    Input::Post(ButtonChanged{MouseButton::Left, true});
    Step();
    for (int frame = 1; frame <= frames; ++frame) {
      // Each position is worked out from the start, not added to the last, so no rounding builds
      // up: -300 over 10 frames gives 30 pixels a frame and ends on -300.
      Input::Post(MouseMoved{from + by * (float(frame) / float(frames))});
      // For a flick the release shares a Step with the last move, so the finger is still moving
      // when it lifts; otherwise the release falls in a frame without movement, which leaves no
      // speed to glide on.
      if (flick && frame == frames) Input::Post(ButtonChanged{MouseButton::Left, false});
      Step();
    }
    if (!flick) {
      Input::Post(ButtonChanged{MouseButton::Left, false});
      Step();
    }
  }

  Ref<IsometricCamera> camera;
  Ref<IsometricCameraController> controller;
};

TEST_F(IsometricCameraTest, ProjectionCoordinatesAndTheGroundUnderARaisedPoint) {
  // u is (x + z) / 2 and v is (z - x) / 2, so (2, 5, 4) gives 3 and 1 and drops the height; the
  // way back is x = u - v, z = u + v.
  EXPECT_EQ(IsometricCamera::ProjectOnXZ({2, 5, 4}), Vec3(3, 0, 1));
  EXPECT_EQ(IsometricCamera::FromProjection({3, 0, 1}), Vec3(2, 0, 4));
  // At a 30-degree pitch a height of 2 hides the ground 2 / tan 30 = 3.4641 further on, which is
  // 2.44949 along x and along z.
  const Vec3 ground = quimbrell::WorldToIsometricPoint({1, 2, 3});
  EXPECT_NEAR(ground.x, 1 - 2.44949f, 1e-4);
  EXPECT_NEAR(ground.z, 3 + 2.44949f, 1e-4);
  camera->SetProjectionVector({3, 7, 1});
  EXPECT_EQ(camera->node->Position(), Vec3(2, 0, 4));
  // What the camera is centred over is seen in the middle of the screen.
  controller->MoveTo(Vec3(4, 2, -3), 0.5f);
  RunFor(1);
  const Vec2 seen = camera->Camera->WorldToScreen({4, 2, -3});
  EXPECT_NEAR(seen.x, 960, 0.5);
  EXPECT_NEAR(seen.y, 540, 0.5);
  EXPECT_FALSE(camera->IsEnabled()) << "a scripted move takes the camera from the player";
}

TEST_F(IsometricCameraTest, ADragMovesTheMapWithTheFingerAndAFlickGlidesOnWhileASlowEndStopsDead) {
  const Vec3 groundUnderStart = camera->GetPointData({960, 540});
  DragBy({960, 540}, {-300, 0}, 10);
  // The ground point that was under the finger is under it again where the finger stopped.
  EXPECT_NEAR(glm::distance(camera->GetPointData({660, 540}), groundUnderStart), 0, 0.01);
  EXPECT_EQ(camera->Speed(), Vec3(0));
  const Vec3 stopped = Projection();
  Step(5);
  EXPECT_EQ(Projection(), stopped);

  DragBy({960, 540}, {-300, 0}, 10, true);
  const Vec3 released = Projection();
  const Vec3 speed = camera->Speed();
  ASSERT_GT(glm::length(speed), 0.1f);
  Step();
  EXPECT_GT(glm::distance(Projection(), released), 0);
  EXPECT_NEAR(glm::length(camera->Speed()), glm::length(speed) - camera->Drag, 1e-4)
      << "slows by Drag a frame";
  Step(200);
  EXPECT_EQ(camera->Speed(), Vec3(0));
  const Vec3 rest = Projection();
  Step(10);
  EXPECT_EQ(Projection(), rest);
  EXPECT_FALSE(glm::any(glm::isnan(rest))) << "a camera at rest has no direction to slow down along";
}

TEST_F(IsometricCameraTest, TheRightButtonPansAsOneFingerDoes) {
  const Vec3 start = Projection();
  Input::Post(MouseMoved{{960, 540}});
  Input::Post(ButtonChanged{MouseButton::Right, true});
  Step();
  Input::Post(MouseMoved{{960, 740}});
  Step();
  Input::Post(ButtonChanged{MouseButton::Right, false});
  Step();
  // 200 pixels of 1080 at size 5 is 1.85 units on screen, or about 2.62 in v, well clear of 1.
  EXPECT_GT(glm::distance(Projection(), start), 1);
}

TEST_F(IsometricCameraTest, PastASoftBoundTheViewSpringsBackByTheExcessOnceWithoutFingers) {
  camera->WorldSoftUpperBound = Vec3(5, 0, 40);
  // Far past the soft bound in u, within the hard one.
  camera->SetProjectionVector({20, 0, 0});
  Step(2);
  const float half = camera->HalfSize().x;
  EXPECT_FALSE(camera->CanPan()) << "the spring-back runs";
  // A touch during the spring-back moves nothing.
  DragBy({960, 540}, {-300, 0}, 5);
  // Half the view is 5 * 16/9 * 0.7071, about 6.29, so it comes to rest at -1.29 in u; from 20
  // that is 21.3 units, some 5.3 seconds at 4 units a second, within the 10 allowed.
  RunFor(10);
  EXPECT_NEAR(Projection().x, 5 - half, 0.01);
  EXPECT_TRUE(camera->CanPan());
  EXPECT_NEAR(Projection().z, 0, 1e-4);
}

TEST_F(IsometricCameraTest, TheSpringBackTakesAsLongAsItsSpeedSaysEvenThoughLimitingGoesOnMeanwhile) {
  camera->WorldSoftUpperBound = Vec3(5, 0, 40);
  camera->SetProjectionVector({5 - camera->HalfSize().x + 4, 0, 0});  // 4 units past, at 4 units a second
  Step();
  // 4 units at 4 a second take one second, so the spring-back is still running after 0.8 seconds
  // and over after 1.2.
  RunFor(0.8);
  EXPECT_FALSE(camera->CanPan()) << "restarted every frame, it would end at once or never";
  RunFor(0.4);
  EXPECT_TRUE(camera->CanPan());
}

TEST_F(IsometricCameraTest, PinchingZoomsWithinTheHardLimitsAndSpringsBackToTheSoftOnes) {
  // The wheel away from UI is a pinch; turned towards the player it zooms in.
  for (int turn = 0; turn < 40; ++turn) drive::Wheel({960, 540}, 3);
  EXPECT_FLOAT_EQ(camera->GetSize(), 2) << "stops at the hard limit";
  RunFor(0.5);
  EXPECT_FLOAT_EQ(camera->GetSize(), 3) << "then springs back to the soft one";
  for (int turn = 0; turn < 60; ++turn) drive::Wheel({960, 540}, -3);
  RunFor(0.5);
  EXPECT_FLOAT_EQ(camera->GetSize(), 7);
}

TEST_F(IsometricCameraTest, WithoutZoomTwoFingersLetTheGlideRunAndWithoutLimitsAnythingGoes) {
  camera->DisableAllLimits();
  EXPECT_EQ(camera->ZoomLimit, Vec2(0, 100));
  // Far outside the hard bounds of 40, so a limit still at work would pull the view back within
  // the Step.
  camera->SetProjectionVector({5000, 0, -5000});
  Step();
  EXPECT_EQ(Projection(), Vec3(5000, 0, -5000));
  camera->SetUserInteraction(false);
  EXPECT_FALSE(camera->IsEnabled());
  EXPECT_FALSE(camera->CanZoom());
  camera->SetUserInteraction(true);
  EXPECT_TRUE(camera->CanPan());
}

TEST_F(IsometricCameraTest, FollowModeKeepsTheViewOverItsTarget) {
  const Ref<Node> walker = Node::Create("Walker");
  walker->SetPosition({3, 1, 2});
  controller->StartFallowMode(walker);
  Step();
  // Height 1 shifts the point by 1.2247 on each ground axis; the later target at height 0 needs no
  // shift, so its own x and z are expected as they stand.
  EXPECT_EQ(camera->node->Position(), quimbrell::WorldToIsometricPoint({3, 1, 2}));
  walker->SetPosition({-2, 0, 6});
  Step();
  EXPECT_EQ(camera->node->Position(), Vec3(-2, 0, 6));
  controller->StoptFallowMode();
  walker->SetPosition({9, 0, 9});
  Step();
  EXPECT_EQ(camera->node->Position(), Vec3(-2, 0, 6));
  EXPECT_FALSE(camera->IsEnabled()) << "the caller gives the camera back";
}

TEST_F(IsometricCameraTest, ThreeFingersPanLikeOne) {
  const auto fingers = [this](TouchPhase phase, std::vector<Vec2> at) {
    for (int finger = 0; finger < int(at.size()); ++finger) Input::Post(Touch{finger + 1, phase, at[finger]});
    Step();
  };
  const Vec3 start = Projection();
  const float size = camera->GetSize();
  fingers(TouchPhase::Began, {{900, 500}, {1000, 500}, {1100, 500}});
  // The first two fingers go from 100 to 200 pixels apart, which as a two-finger pinch would
  // change the size.
  fingers(TouchPhase::Moved, {{800, 500}, {1000, 500}, {1200, 500}});
  // The first finger's 100 pixels at size 5 are 0.93 units on screen, or about 0.65 in u.
  EXPECT_GT(glm::distance(Projection(), start), 0.5f) << "the first finger pans";
  EXPECT_EQ(camera->GetSize(), size) << "and nothing zooms";
  fingers(TouchPhase::Ended, {{800, 500}, {1000, 500}, {1200, 500}});
}

TEST_F(IsometricCameraTest, ACutsceneTakesTheCameraAndItsEndGivesItBack) {
  SignalBus& signals = ProjectContext::Get()->Signals();
  signals.Fire(quimbrell::CutsceneSignal{.IsStarted = true});
  EXPECT_FALSE(camera->IsEnabled());
  const Vec3 before = Projection();
  DragBy({960, 540}, {-300, 0}, 5);
  EXPECT_EQ(Projection(), before);
  signals.Fire(quimbrell::CutsceneSignal{.IsStarted = false});
  EXPECT_TRUE(camera->IsEnabled());
  EXPECT_TRUE(camera->CanPan());
}

}  // namespace
