/*
 * Checks where layout puts things on screen: anchors, canvases, rows, columns, grids and text.
 * Tests build markup, change it through nodes or components and compare the resulting rectangles
 * with numbers worked out by hand. Many read a place right after a change without stepping a
 * frame, so layout has to be brought up to date by the reading itself. Sizes in markup are for a
 * 1920 by 1080 screen, and rectangles are given as left, bottom, right, top.
 */
#include "engine/ui/Layout.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Ui.h"
#include "tests/support/ScreenTest.h"

using namespace engine;

namespace {

class LayoutTest : public ScreenTest {
 protected:
  static Rect Place(std::string_view name) { return Get<RectTransform>(name)->ScreenRect(); }
};

TEST_F(LayoutTest, AnchorsFollowTheScreen) {
  BuildUi(R"(<Image name="Corner" size="200 100" anchor="top-left" pos="40 -40"/>
             <Node><Image name="Bar" size="0 80" anchor="stretch-bottom" inset="10 0 30 0"/></Node>
             <Image name="Sheet" anchor="stretch" inset="100"><Image name="Knob" size="20" anchor="right"/></Image>)");
  EXPECT_THAT(Place("Corner"), Spans(40, 940, 240, 1040));
  // The plain Node in between has no rectangle, so the bar stretches across the screen: 10 to 1920
  // - 30 = 1890.
  EXPECT_THAT(Place("Bar"), Spans(10, 0, 1890, 80));
  EXPECT_THAT(Place("Knob"), Spans(1800, 530, 1820, 550));

  // The smaller ratio sets the scale: 960 / 1920 = 0.5 against 720 / 1080 = 0.67. Sizes and insets
  // are halved, while anchors use the real height of 720.
  Screen::Resize(960, 720);
  EXPECT_THAT(Place("Corner"), Spans(20, 650, 120, 700));
  EXPECT_THAT(Place("Sheet"), Spans(50, 50, 910, 670));
  // The height keeps the scale at 1 and the extra width goes to the anchors: the sheet's right
  // edge is at 2520 - 100 = 2420.
  Screen::Resize(2520, 1080);
  EXPECT_THAT(Place("Knob"), Spans(2400, 530, 2420, 550));
}

TEST_F(LayoutTest, TheNodesPositionAndTheAnchoredOneAgree) {
  BuildUi(R"(<Image name="Coin" size="10" anchor="bottom-left" pos="5 5"/><Image name="Box" size="200"/>)");
  const Ref<RectTransform> coin = Get<RectTransform>("Coin");
  coin->node->SetPosition({300, 200, 0});
  EXPECT_THAT(coin->AnchoredPosition(), IsNear(300, 200));
  // A copy under the same parent has to start at the moved place, not at the pos from the markup.
  EXPECT_THAT(Instantiate<RectTransform>(Ref<Node>(coin->node), coin->node->Parent())->ScreenPosition(),
              IsNear(300, 200));

  // The box's lower left corner is at (860, 440). Keeping the world pose turns (300, 200) into
  // (300 - 860, 200 - 440) = (-560, -240).
  coin->node->SetParent(drive::Find("Box"), Node::KeepWorldPose);
  EXPECT_THAT(coin->ScreenPosition(), IsNear(300, 200));
  EXPECT_THAT(coin->AnchoredPosition(), IsNear(-560, -240));
  // Without KeepWorldPose the anchored position is kept instead, and the coin moves on screen.
  coin->node->SetParent(drive::Find("Box")->Parent());
  EXPECT_THAT(coin->AnchoredPosition(), IsNear(-560, -240));

  // With AxisY the 999 is ignored and x stays at -560.
  tween::AnchoredMove(coin, {999, 60}, 0.2f, AxisY);
  RunFor(0.3);
  EXPECT_THAT(coin->ScreenPosition(), IsNear(-560, 60));
}

TEST_F(LayoutTest, AClipMovesOneAxisAndLeavesTheOtherToCode) {
  AddMarkup(
      R"(<StateMachine name="Drop"><State name="Drop"><Track field="pos.y" keys="0: 0; 1: -100"/></State></StateMachine>)");
  BuildUi(R"(<Image name="Banner" component="Animator" machine="Drop" size="10" anchor="top"/>)");
  // The clip has a track for y alone, so the x set here must outlast its playing.
  drive::Find("Banner")->localPosition.x = 50;
  RunFor(1.1);
  EXPECT_THAT(Get<RectTransform>("Banner")->AnchoredPosition(), IsNear(50, -100));
}

TEST_F(LayoutTest, ACameraCanvasSharesTheCamerasWorld) {
  Build(R"(<Camera name="Eye" size="5.4" position="3 0 -10"/>
           <Canvas mode="camera"><Image name="Goal" size="10" pos="200 100"/></Canvas><Canvas name="Over"/>)");
  // A camera size of 5.4 is half the height, so 1080 pixels cover 10.8 units, 100 pixels each.
  // Goal is (2, 1) units from a camera at x 3, hence (5, 1).
  EXPECT_THAT(drive::Find("Goal")->Position(), IsNear(5, 1));
  EXPECT_THAT(Get<Canvas>("Over")->FromCamera(*Camera::Main(), {5, 1, 0}), IsNear(1160, 640));

  drive::Find("Eye")->localPosition.x = 0;
  // The canvas follows its camera during the frame, so Goal keeps its place on screen.
  Step();
  EXPECT_THAT(Get<RectTransform>("Goal")->ScreenPosition(), IsNear(1160, 640));
}

TEST_F(LayoutTest, ACameraCanvasTurnsWithItsCameraAndBack) {
  Build(R"(<Camera name="Eye" size="5.4" position="3 0 -10"/>
           <Canvas mode="camera"><Image name="Goal" size="10" pos="200 100"/></Canvas>)");
  // The turn back to 0 and the repeated -30 check that rotation is neither left over nor added
  // twice.
  for (const float turn : {90.f, 0.f, -30.f, -30.f}) {
    drive::Find("Eye")->localEuler = {0, 0, turn};
    Step();
    // Angles may differ by a full turn, such as 330 for -30; the remainder treats them as equal.
    EXPECT_NEAR(std::remainder(drive::Find("Goal")->EulerAngles().z - turn, 360.f), 0, 1e-3f);
    EXPECT_THAT(Get<RectTransform>("Goal")->ScreenPosition(), IsNear(1160, 640));
  }
}

TEST_F(LayoutTest, ACanvasPutInsideAnotherTakesBackItsOwnSize) {
  Screen::Resize(960, 540);
  BuildUi(R"(<RectTransform name="Holder" anchor="stretch" inset="100"/>)");
  Build(R"(<Canvas name="Tip" size="200 100" anchor="bottom-left" pos="20 0"/>)");
  // As a root, the canvas covers the screen whatever its own size, anchor and pos say.
  EXPECT_THAT(Place("Tip"), Spans(0, 0, 960, 540));
  drive::Find("Tip")->SetParent(drive::Find("Holder"));
  // Inside Holder those count again, at scale 0.5: left is 50 + 10 = 60, and 200 by 100 becomes
  // 100 by 50.
  EXPECT_THAT(Place("Tip"), Spans(60, 50, 160, 100));
}

TEST_F(LayoutTest, NestedLinesFitTheirContentAtOnce) {
  BuildUi(R"(<Column name="Panel" anchor="bottom-left" gap="10" padding="5">
               <Row name="Pair" gap="20"><Image name="A" size="100 40"/><Image name="B" size="60 20"/></Row>
               <Image name="Rule" anchor="stretch-x" size="0 4"/>
               <Image name="Badge" size="500" floating="true"/>
             </Column>)");
  // Width is 5 + 100 + 20 + 60 + 5 = 190 and height 5 + 40 + 10 + 4 + 5 = 64. The floating Badge
  // adds nothing.
  EXPECT_THAT(Place("Panel"), Spans(0, 0, 190, 64));
  EXPECT_THAT(Place("B"), Spans(125, 29, 185, 49));
  EXPECT_THAT(Place("Rule"), Spans(5, 5, 185, 9));

  // A hidden item takes its gap with it, so the width is 5 + 60 + 5 = 70.
  drive::Find("A")->SetActive(false);
  EXPECT_THAT(Place("Panel"), Spans(0, 0, 70, 44));
  Get<RectTransform>("B")->SetSize({300, 50});
  EXPECT_THAT(Place("Rule"), Spans(5, 5, 305, 9));
  drive::Find("Pair")->SetAsLastSibling();
  EXPECT_THAT(Place("B"), Spans(5, 5, 305, 55));
}

TEST_F(LayoutTest, GrowingItemsShareTheRestAndGridsWrap) {
  BuildUi(
      R"(<Row size="400 50" anchor="bottom-left"><Image size="100 50"/><Image size="0 50" grow="1"/><Image name="Wide" size="0 50" grow="2"/></Row>
             <Grid name="Grid" size="230 0" cell="100" gap="10" align="top-left" anchor="bottom-left"><Image/><Image/><Image name="Third"/></Grid>)");
  // After the fixed 100, the remaining 300 is split 1 to 2, so Wide gets 200.
  EXPECT_THAT(Place("Wide"), Spans(200, 0, 400, 50));
  // Two cells and a gap need 210 of the 230, and a third would need 320. It wraps, making the
  // height 210 as well.
  EXPECT_THAT(Place("Grid"), Spans(0, 0, 230, 210));
  EXPECT_THAT(Place("Third"), Spans(0, 0, 100, 100));
}

TEST_F(LayoutTest, TextWrapsInAColumnAndShrinksInABox) {
  BuildUi(R"(<Column name="Panel" size="300 0"><Label name="Story" text="Hi" fontSize="40"/></Column>
             <Label name="Count" size="80 50" text="7" fontSize="40"/>)");
  EXPECT_THAT(Get<RectTransform>("Panel")->Size(), IsNear(300, 50));
  Get<Label>("Story")->SetText("strawberry shortcake");
  // The column's width stays fixed at 300, so the longer text breaks into two lines of 50 and the
  // panel grows.
  EXPECT_THAT(Get<RectTransform>("Panel")->Size(), IsNear(300, 100));

  const Ref<Label> count = Get<Label>("Count");
  EXPECT_EQ(count->Letters()[0].size, 40);
  count->SetText("12,500");
  EXPECT_EQ(count->LaidOut().LineCount(), 1);
  // Letter corners are measured from the middle of the label, so its right edge is at 40; the half
  // is tolerance.
  EXPECT_LE(count->Letters().back().corners[Letter::TopRight].x, 40.5);
}

}  // namespace
