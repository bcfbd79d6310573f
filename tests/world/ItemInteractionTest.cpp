/*
 * Plays touches on two items and checks which events their registers raise. The fixture puts items
 * A and B before a camera, registers them with one manager and logs their events by name, save the
 * press-down, which is counted. Press posts input without stepping, so each test picks how long
 * the finger stays down; Release steps for itself, and Heard hands over the log and empties it.
 * The last tests check the drag thresholds, the press bounce and the hold arrow.
 */
#include "world/interaction/ItemInteractionManager.h"

#include "engine/animation/Tween.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "host/DesktopDevice.h"
#include "tests/support/ScreenTest.h"
#include "world/interaction/InteractionItemRegister.h"
#include "world/interaction/ItemHoldArrowController.h"
#include "world/interaction/ItemInteractionVisualHelper.h"
#include "world/items/ItemVisualBase.h"

using namespace engine;
using quimbrell::InteractionItemRegister;
using quimbrell::ItemInteractionData;
using quimbrell::ItemInteractionManager;
using quimbrell::ItemVisualBase;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A look that can be touched through its own box, and that may be busy with a press of its own.
class ProbeVisual : public ItemVisualBase {
 public:
  Promise SetVisualState(bool, bool) override { return Promise::Resolved(); }
  Promise Appear(float) override { return Promise::Resolved(); }
  Promise Disappear(float) override { return Promise::Resolved(); }
  // True turns the bounce away: no completion follows, so the count in bounces stays as it was.
  bool OnAnimationPrepare() override { return busy; }
  void OnAnimationComplete() override { ++bounces; }

  // Fills in the base's own fields by hand. The node must already be in place, as the resting
  // position is copied from it here; MakeItem sets the position first.
  void TouchedBy(Ref<Collider> collider) {
    _visualColliders = {collider};
    _interactionSceneObject = node;
    _originalPosition = node->Position();
  }

  bool busy = false;
  int bounces = 0;
};

struct DisplayOf : host::DesktopDevice {
  explicit DisplayOf(float dotsPerInch) : dotsPerInch(dotsPerInch) {}
  host::Display GetDisplay() override { return {1920, 1080, dotsPerInch}; }
  float dotsPerInch;
};

class ItemInteractionTest : public ScreenTest {
 protected:
  void SetUp() override {
    Build(R"(<Camera euler="30 -45 0" size="5"/><Node name="Manager"/>)");
    manager = drive::Require("Manager")->Add<ItemInteractionManager>();
    // A is at u 0, v 2 and B at u 0.8, v 2, so they lie level on screen, 0.8 / 0.7071 units or
    // about 122 pixels apart at 108 pixels a unit.
    a = MakeItem("A", {-2, 0, 2});
    b = MakeItem("B", {-1.2f, 0, 2.8f});
    Step();
  }

  Ref<InteractionItemRegister> MakeItem(const std::string& name, Vec3 at) {
    const Ref<Node> item = Node::Create(name);
    item->SetPosition(at);
    const Ref<ProbeVisual> visual = item->Add<ProbeVisual>();
    visual->TouchedBy(item->Add<BoxCollider>());
    const Ref<InteractionItemRegister> target = Node::Create(name + "Look")->Add<InteractionItemRegister>();
    target->AddItem(visual);
    manager->Register(target);
    for (auto [event, what] : {std::pair(&target->OnPressed, "pressed"),
                               {&target->OnHoldStart, "hold"},
                               {&target->OnHoldEnd, "hold end"},
                               {&target->OnHoldAborted, "aborted"},
                               {&target->OnFocusLost, "lost"}}) {
      event->Subscribe(lifetime, [this, name, what](Ref<ItemVisualBase> v) {
        // An event raised without a visual is marked, so "A hold end" after a release can be told
        // from "A hold end (none)" after a lock.
        heard.push_back(fmt::format("{} {}{}", name, what, v ? "" : " (none)"));
      });
    }
    // Counted rather than logged, as it comes every frame the finger is down and would swamp the
    // log.
    target->OnPressedDown.Subscribe(lifetime, [this, name](Ref<ItemVisualBase>) { ++downs[name]; });
    return target;
  }

  static Vec2 ScreenOf(const Ref<InteractionItemRegister>& target) {
    return Camera::Main()->WorldToScreen(target->itemList.front()->node->Position());
  }
  static void Press(Vec2 at) {
    Input::Post(MouseMoved{at});
    Input::Post(ButtonChanged{MouseButton::Left, true});
  }
  void Release() {
    Input::Post(ButtonChanged{MouseButton::Left, false});
    Step(2);
  }
  std::vector<std::string> Heard() { return std::exchange(heard, {}); }

  Ref<ItemInteractionManager> manager;
  Ref<InteractionItemRegister> a, b;
  std::vector<std::string> heard;
  std::map<std::string, int> downs;
};

TEST_F(ItemInteractionTest, AShortTapPressesOnceAfterPressingDownEveryFrame) {
  int signals = 0;
  manager->interactionSignal.Subscribe(lifetime, [&](const ItemInteractionData& data) {
    EXPECT_EQ(data.itemRegister, a);
    ++signals;
  });
  Press(ScreenOf(a));
  Step(5);
  Release();
  EXPECT_THAT(Heard(), ElementsAre("A pressed"));
  EXPECT_EQ(downs["A"], 5);
  EXPECT_EQ(signals, 1);
  EXPECT_EQ(a->lastActiveVisual, a->itemList.front());
}

TEST_F(ItemInteractionTest, AHoldStartsAfterAQuarterSecondAndEndsWithoutAPress) {
  Press(ScreenOf(a));
  RunFor(0.2);
  EXPECT_THAT(Heard(), IsEmpty());
  // No hold at 0.2 seconds and one at 0.4 brackets the quarter second, with room for frames that
  // do not land on it exactly.
  RunFor(0.2);
  EXPECT_THAT(Heard(), ElementsAre("A hold"));
  Release();
  EXPECT_THAT(Heard(), ElementsAre("A hold end"));
}

TEST_F(ItemInteractionTest, AFingerThatMovesAbortsAHoldAndATouchThatPansPressesNothing) {
  Press(ScreenOf(a));
  RunFor(0.4);
  // 8 pixels are enough movement to abort the hold; the release after it then adds neither a hold
  // end nor a press.
  Input::Post(MouseMoved{ScreenOf(a) + Vec2(8, 0)});
  Step();
  Release();
  EXPECT_THAT(Heard(), ElementsAre("A hold", "A aborted"));

  Press(ScreenOf(a));
  Step();
  // The pointer itself stays still, so only the camera's own shift can be what refuses the press.
  Camera::Main()->node->SetPosition({0.2f, 0, 0});
  Step();
  Release();
  EXPECT_THAT(Heard(), IsEmpty()) << "the camera moved under the finger";
}

TEST_F(ItemInteractionTest, SlidingOntoAnotherItemLosesTheFirstAndIgnoresTheRestOfTheTouch) {
  Press(ScreenOf(a));
  Step(2);
  Input::Post(MouseMoved{ScreenOf(b)});
  Step();
  EXPECT_THAT(Heard(), ElementsAre("A lost (none)"));
  Step(20);
  Release();
  EXPECT_THAT(Heard(), IsEmpty()) << "the last step was a drag";
  EXPECT_EQ(downs["B"], 0);
}

TEST_F(ItemInteractionTest, ALockSilencesEveryoneButTheExclusiveSet) {
  manager->DisableInteraction(ItemInteractionManager::CutSceneLock);
  // Taking the same key again adds nothing; the single EnableInteraction below must be enough to
  // unlock.
  manager->DisableInteraction(ItemInteractionManager::CutSceneLock);
  Press(ScreenOf(a));
  Step(2);
  Release();
  EXPECT_THAT(Heard(), IsEmpty());
  manager->EnableExclusive(b);
  Press(ScreenOf(a));
  Step(2);
  Release();
  Press(ScreenOf(b));
  Step(2);
  Release();
  EXPECT_THAT(Heard(), ElementsAre("B pressed"));
  manager->DisableExclusive(b);
  manager->EnableInteraction(ItemInteractionManager::CutSceneLock);
  EXPECT_FALSE(manager->IsLocked()) << "a key taken twice is held once";
}

TEST_F(ItemInteractionTest, ALockTakenDuringAHoldEndsItAtOnceAndTheNextTouchIsFresh) {
  Press(ScreenOf(a));
  RunFor(0.4);
  EXPECT_THAT(Heard(), ElementsAre("A hold"));
  manager->DisableInteraction(ItemInteractionManager::CutSceneLock);
  Step();
  EXPECT_THAT(Heard(), ElementsAre("A hold end (none)"))
      << "the hold must not go on filling under the cutscene";
  EXPECT_FALSE(manager->GetCurrentActive());
  // The finger lifts while the lock still holds, so the touch that began on A is over before B's
  // begins.
  Release();
  manager->EnableInteraction(ItemInteractionManager::CutSceneLock);
  Press(ScreenOf(b));
  Step(2);
  Release();
  EXPECT_THAT(Heard(), ElementsAre("B pressed")) << "the stale target would have taken this touch";
}

TEST_F(ItemInteractionTest, ReleasingOverUiPressesNothing) {
  Build(R"(<Canvas><Image name="Veil" size="4000 4000"/></Canvas>)");
  const Ref<Node> veil = drive::Require("Veil");
  // Hidden while the finger goes down so that the press reaches A; at 4000 pixels a side it then
  // covers the whole screen before the release.
  veil->SetActive(false);
  Press(ScreenOf(a));
  Step(2);
  veil->SetActive(true);
  Release();
  EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(ItemInteractionTest, TheDragThresholdFollowsTheScreensDensity) {
  // The figures fit density / 32 in whole pixels: 480 gives 15, and 200 gives 6.25, cut to 6. A
  // density of 0 gives 5, not a threshold of 0 that the least tremor would cross.
  for (const auto [dotsPerInch, threshold] : {std::pair(480.f, 15.f), {0.f, 5.f}, {200.f, 6.f}}) {
    // The device is set before the manager is made, and each density gets a new manager, so no
    // threshold from another display is carried over.
    host::Device::Use<DisplayOf>(dotsPerInch);
    const Ref<ItemInteractionManager> scaled = Node::Create("Scaled")->Add<ItemInteractionManager>();
    EXPECT_EQ(scaled->DragThreshold(), threshold) << dotsPerInch;
    EXPECT_EQ(scaled->DragDistanceThreshold(), threshold + 10) << dotsPerInch;
  }
}

TEST_F(ItemInteractionTest, APressBouncesTheItemOnceUnlessItIsBusy) {
  const auto visual = a->itemList.front().As<ProbeVisual>();
  const Vec3 rest = visual->node->Position();
  quimbrell::ItemInteractionVisualHelper::OnPress(visual);
  // At 0.1 seconds the item is in mid-bounce, raised and slightly flattened; by 0.3 it must be
  // back exactly, or repeated presses would move it bit by bit.
  RunFor(0.1);
  EXPECT_NEAR(visual->node->Position().y, rest.y + 0.08f, 0.005);
  EXPECT_NEAR(visual->node->localScale.y, 0.98f, 0.002);
  RunFor(0.2);
  EXPECT_EQ(visual->node->Position(), rest);
  EXPECT_EQ(visual->node->localScale, Vec3(1));
  EXPECT_EQ(visual->bounces, 1);
  visual->busy = true;
  quimbrell::ItemInteractionVisualHelper::OnPress(visual);
  RunFor(0.3);
  EXPECT_EQ(visual->bounces, 1);
}

TEST_F(ItemInteractionTest, TheHoldArrowFillsPartByPartAndACutFillNeverResolves) {
  Build(R"(<Canvas><Node name="Arrow" component="ItemHoldArrowController" partList="P1 P2 P3">
             <Image name="P1" tint="#ffffff00"/><Image name="P2" tint="#ffffff00"/><Image name="P3" tint="#ffffff00"/>
           </Node></Canvas>)");
  const auto arrow = Get<quimbrell::ItemHoldArrowController>("Arrow");
  bool filled = false;
  arrow->StartAnimation().Then(lifetime, [&] { filled = true; });
  // At 0.2 seconds the first part is full and the second is not, so the parts fill in turn; all
  // three are done by 0.5.
  RunFor(0.2);
  EXPECT_FLOAT_EQ(Get<Image>("P1")->color.a, 1);
  EXPECT_LT(Get<Image>("P2")->color.a, 1);
  RunFor(0.3);
  EXPECT_TRUE(filled);

  Build(R"(<Canvas><Node name="Cut" component="ItemHoldArrowController" partList="Q1 Q2">
             <Image name="Q1" tint="#ffffff00"/><Image name="Q2" tint="#ffffff00"/></Node></Canvas>)");
  bool cutFilled = false;
  const auto cut = Get<quimbrell::ItemHoldArrowController>("Cut");
  cut->StartAnimation().Then(lifetime, [&] { cutFilled = true; });
  RunFor(0.2);
  cut->EndAnimation();
  // A second more is longer than three parts took to fill, so a late resolve would show; by then
  // the arrow's node is gone too.
  RunFor(1);
  EXPECT_FALSE(cutFilled);
  EXPECT_FALSE(drive::Find("Cut"));
}

}  // namespace
