/*
 * Builds small scenes from markup, feeds them taps, drags, wheel turns and raw input events, and
 * checks which node is hit and which touches come of it. Probes on the nodes write the pointer
 * events they get into one shared list, which a test takes and empties with Heard. Input that is
 * posted takes effect as frames are stepped, so expectations come after a step or after a drive
 * call.
 */
#include "engine/input/Pointer.h"

#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "tests/support/ScreenTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class PointerProbe : public Component, public PressHandler, public HoverHandler {
 public:
  // Static, so that events of different nodes stand in one list in the order they came; it
  // outlives the scene and has to be emptied between tests.
  static inline std::vector<std::string> heard;

  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }

 private:
  void Note(std::string_view what) { heard.push_back(fmt::format("{} {}", node->name, what)); }
};
ENGINE_COMPONENT(PointerProbe);

class PointerTest : public ScreenTest {
 protected:
  // Taking the list also empties it, so each expectation sees only what came since the one before.
  static std::vector<std::string> Heard() { return std::exchange(PointerProbe::heard, {}); }
  static std::string TopAt(Vec2 point) {
    const auto hits = Pointer::HitsAt(point);
    return hits.empty() ? "" : hits.front()->name;
  }
  void TearDown() override {
    Heard();
    ScreenTest::TearDown();
  }
};

TEST_F(PointerTest, TheTopmostUiTakesATouchBeforeColliders) {
  Build(R"(<Camera position="0 0 -10" layers="Default Hud"/><BoxCollider name="Board"/>
           <Canvas name="High" order="2"><CanvasGroup name="Group"><Image name="Veil" size="99"/></CanvasGroup><Label text="caption"/></Canvas>
           <Canvas name="Low" order="1"><Image name="First" size="99"/><Image name="Second" size="99"/></Canvas>
           <Canvas mode="camera" sortingLayer="Hud" order="9"><Image name="Hud" size="99"/></Canvas>)");
  const Vec2 middle(960, 540);
  EXPECT_EQ(TopAt(middle), "Veil");
  // Second lies under Veil, and a tap on a node that something covers throws instead of reaching
  // it.
  EXPECT_THROW(drive::Tap("Second"), Error);
  // The group lets touches through, so Veil is passed over. Of the two images in the next canvas
  // the later sibling lies on top.
  Get<CanvasGroup>("Group")->blocksTouches = false;
  EXPECT_EQ(TopAt(middle), "Second");
  // The camera's canvas comes after both others despite its higher order of 9, yet before the
  // collider.
  Get<Canvas>("Low")->SetEnabled(false);
  EXPECT_EQ(TopAt(middle), "Hud");
  Get<Image>("Hud")->touchable = false;
  EXPECT_EQ(TopAt(middle), "Board");
  EXPECT_EQ(TopAt({1100, 540}), "");
}

TEST_F(PointerTest, APressReachesCollidersBehindThoseThatPassIt) {
  Build(R"(<Camera position="0 0 -10"/>
           <BoxCollider name="Backdrop" component="PointerProbe" position="0 0 5" size="9 9 1"/>
           <BoxCollider name="Board" component="PointerProbe" position="0 0 2" size="3 3 1"/>
           <PointerProbe name="Crate"><SphereCollider passesTouches="true"/></PointerProbe>)");
  drive::TapAt({960, 540});
  // The sphere passes the press on to Board, which stops it, so Backdrop hears nothing. Both downs
  // come before either click.
  EXPECT_THAT(Heard(), ElementsAre("Crate down", "Board down", "Crate click", "Board click"));
  Get<Collider>("Board")->SetEnabled(false);
  // Fifty pixels off the middle on each axis misses the sphere, so that with Board disabled
  // Backdrop alone is hit.
  drive::TapAt({1010, 590});
  EXPECT_THAT(Heard(), ElementsAre("Backdrop down", "Backdrop click"));
}

TEST_F(PointerTest, ClicksFasterThanFramesAreAllDeliveredWhereTheyHappened) {
  BuildUi(
      R"(<Row><Image name="A" component="PointerProbe" size="200"/><Image name="B" component="PointerProbe" size="200"/></Row>)");
  // Both clicks are posted before any frame runs. 900 lies on A and 1000 on B, so handling them at
  // the mouse's last place would give B both.
  for (const float x : {900, 1000}) {
    Input::Post(MouseMoved{{x, 540}});
    Input::Post(ButtonChanged{MouseButton::Left, true});
    Input::Post(ButtonChanged{MouseButton::Left, false});
  }
  Step(4);
  EXPECT_THAT(Heard(), ElementsAre("A enter", "A down", "A click", "A exit", "B enter", "B down", "B click"));
}

TEST_F(PointerTest, TheMouseIsAFingerAndTheWheelAPinchAwayFromTheUi) {
  BuildUi(R"(<Image size="100"/>)");
  std::vector<TouchPhase> phases;
  Loop::On(Phase::Tick).Subscribe(lifetime, [&] {
    if (Input::TouchCount() == 1) phases.push_back(Input::Touches()[0].phase);
  });
  drive::Drag({0, 0}, {50, 0}, 1);
  EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended));

  drive::Wheel({960, 540}, 1);
  EXPECT_EQ(Input::TouchCount(), 0);
  // Off the image the same wheel turn becomes two fingers, where over it there were none.
  drive::Wheel({300, 300}, 1);
  ASSERT_EQ(Input::TouchCount(), 2);
  const Touch a = Input::Touches()[0];
  const Touch b = Input::Touches()[1];
  // A position less its delta is where the finger was before, so the fingers have moved apart.
  EXPECT_GT(glm::distance(a.position, b.position), glm::distance(a.position - a.delta, b.position - b.delta));
}

TEST_F(PointerTest, ATouchpadPinchIsTwoFingersAndTheRightButtonAFingerOfItsOwn) {
  Input::Post(MouseMoved{{960, 540}});
  Input::Post(PadPinched{-0.1f});
  Step();
  ASSERT_EQ(Input::TouchCount(), 2);
  const Touch a = Input::Touches()[0];
  const Touch b = Input::Touches()[1];
  EXPECT_LT(glm::distance(a.position, b.position), glm::distance(a.position - a.delta, b.position - b.delta));

  std::vector<TouchPhase> phases;
  Loop::On(Phase::Tick).Subscribe(lifetime, [&] {
    // Picked out by finger, as touches left from the pinch may still be listed.
    for (const Touch& touch : Input::Touches())
      if (touch.finger == Input::RightButtonFinger) phases.push_back(touch.phase);
  });
  // One step for each event, so that press, move and release each show as a phase of their own.
  Input::Post(ButtonChanged{MouseButton::Right, true});
  Step();
  Input::Post(MouseMoved{{900, 540}});
  Step();
  Input::Post(ButtonChanged{MouseButton::Right, false});
  Step();
  EXPECT_THAT(phases, ElementsAre(TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended));
}

TEST_F(PointerTest, AnIsometricCameraMapsHeightToGround) {
  Build(R"(<Camera euler="30 -45 0" position="4 0 2"/><BoxCollider name="Table" position="6 0 1"/>)");
  const Ref<Camera> camera = Camera::Main();
  // This point is 4 units from the camera along its line of sight, and so falls in the middle of
  // the screen: 4 sin 30° = 2 in height, and 4 cos 30° sin 45° = 2.44949 along x and z each.
  EXPECT_THAT(camera->WorldToScreen({4 + 2.44949f, 2, 2 - 2.44949f}), IsNear(960, 540));
  EXPECT_THAT(camera->WorldToScreen(camera->ScreenToWorld({100, 900}, 7)), IsNear(100, 900));
  EXPECT_TRUE(drive::CanTap("Table"));
}

}  // namespace
