/*
 * Drives buttons, tweens and animated labels with simulated input and time, then compares
 * positions, colours and callbacks at chosen moments. The plain fixture builds small screens from
 * markup, while the localized one boots the game first, for its prefabs, main canvas and
 * translated texts. Each RunFor adds to the time already elapsed, so the expected numbers depend
 * on the order of the steps before them.
 */
#include "core/tweens/CurveGeneratorScript.h"
#include "core/tweens/OnClickTextTween.h"
#include "core/tweens/PositionAnimator.h"
#include "core/tweens/TextFadeInOutTweenComponent.h"
#include "core/tweens/TweenExtansions.h"
#include "core/tweens/UITweenHelper.h"
#include "core/ui/AnimatedTextLabel.h"
#include "core/ui/OutsideClickButton.h"
#include "core/ui/PointerArrow.h"
#include "core/ui/TapControls.h"
#include "core/ui/TutorialBoxController.h"
#include "economy/rewards/RewardsAreaItem.h"
#include "engine/ui/Image.h"
#include "tests/core/CoreTest.h"
#include "tests/support/ScreenTest.h"

namespace {

using namespace engine;
using namespace quimbrell;
using WidgetsTest = ScreenTest;
using LocalizedWidgetsTest = CoreTest;

TEST_F(WidgetsTest, ATapButtonClicksOnThePressAlone) {
  BuildUi(R"(<TapButton name="Quick" size="200"/>)");
  int clicks = 0;
  Get<TapButton>("Quick")->onClick.Subscribe(lifetime, [&] { ++clicks; });
  drive::Tap("Quick");
  // A drag that starts on the button counts as well, because the press itself clicks: one from the
  // tap and one from here.
  drive::Drag({960, 540}, {10, 10});
  EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetsTest, AnOutsideClickIsAPressOnNoneOfItsOwnControls) {
  BuildUi(R"(<OutsideClickButton name="Menu"><Button name="Item" size="200"/></OutsideClickButton>)");
  int clicks = 0;
  Get<OutsideClickButton>("Menu")->onClick.Subscribe(lifetime, [&] { ++clicks; });
  // Item is a child of the menu, so pressing it is not an outside click; the press near the
  // screen's corner hits none of the menu's controls.
  drive::Tap("Item");
  EXPECT_EQ(clicks, 0);
  drive::TapAt({10, 10});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ThePointerArrowBouncesAwayFromItsTarget) {
  BuildUi(R"(<RectTransform name="Target" size="80" pivot="0.5 0.25"/>)");
  using enum PointerArrow::Direction;
  // Heights are in the target's own space. With size 80 and pivot 0.25 its edges lie at -20 and
  // 60; the arrow starts 50 beyond an edge (60 + 50 = 110, -20 - 50 = -70) and swings 25 further
  // out. Half a second takes it out and another half brings it back.
  for (const auto& [direction, start, end] : {std::tuple(Down, 110, 135), {Up, -70, -95}}) {
    const auto target = Get<RectTransform>("Target");
    const Ref<Node> image = PointerArrow::Create(target, direction)->node->Find("image");
    const auto height = [&] { return target->node->ToLocal(image->Position()).y; };
    EXPECT_NEAR(height(), start, 0.01);
    RunFor(0.5);
    EXPECT_NEAR(height(), end, 2);
    RunFor(0.5);
    EXPECT_NEAR(height(), start, 2);
    EXPECT_EQ(image->localEuler.x, direction == Up ? 180 : 0);
  }
}

TEST_F(WidgetsTest, AnimatedTextIsBentAndFadesInFromItsFirstCharacter) {
  BuildUi(
      R"(<AnimatedTextLabel name="Praise" text="HHHHH" raidus="100" fontSize="60" delayCurve="0:0 4:0.4"/>)");
  const auto label = Get<AnimatedTextLabel>("Praise");
  const auto foot = [&](int letter, int corner) { return label->Letters()[letter].corners[corner]; };
  const Vec2 left = foot(0, Letter::BottomLeft);
  // The bend is symmetrical about the middle letter: the last letter's right foot mirrors the
  // first one's left foot, and both hang more than 30 below the middle.
  EXPECT_THAT(foot(4, Letter::BottomRight), IsNear(-left.x, left.y));
  EXPECT_LT(left.y, foot(2, Letter::BottomLeft).y - 30);

  label->StartAnimation();
  // The delay curve gives letter 4 a wait of 0.4 s, so after 0.3 s the first letter is already
  // showing and the fifth is still invisible.
  RunFor(0.3);
  EXPECT_GT(label->Letters()[0].alpha, 0.1f);
  EXPECT_EQ(label->Letters()[4].alpha, 0);
  // Changing the text during the animation does not end it: the longer text plays on, and its new
  // letters reach full alpha too.
  label->SetText("HHHHHHHHHH");
  RunFor(1.2);
  EXPECT_FALSE(label->IsPlayingAnimation());
  EXPECT_EQ(label->Letters()[9].alpha, 1);

  label->SetText("HHHHH");
  label->StartAnimation();
  // A reset straight after the start must leave each letter fully visible and in its bent place,
  // not at the invisible first frame.
  label->ResetAnimation();
  EXPECT_EQ(label->Letters()[4].alpha, 1);
  EXPECT_THAT(foot(0, Letter::BottomLeft), IsNear(left.x, left.y));
}

TEST_F(WidgetsTest, ASidewaysJumpSwingsOutAndLandsOnItsTarget) {
  for (const bool isRelative : {false, true}) {
    const Ref<Node> node = Node::Create("Heart");
    node->SetPosition({5, 0, 0});
    // Both rounds aim at (5, 10): the absolute target names it, the relative one adds (0, 10) to
    // the start. On the way the node swings 2 sideways, to x = 7, and must come back to 5.
    DOJumpVertical(node, {isRelative ? 0 : 5, 10, 0}, 2, 0, 1, isRelative);
    RunFor(0.3);
    EXPECT_NEAR(node->Position().x, 7, 0.1);
    RunFor(1);
    EXPECT_THAT(node->Position(), IsNear(5, 10));
  }
}

TEST_F(WidgetsTest, AFadingTextPeaksHalfWayThenCallsBackAndGoes) {
  BuildUi(R"(<Label name="Later"/>)");
  const auto label = Get<Label>("Later");
  int calls = 0;
  label->node->Add<TextFadeInOutTweenComponent>()->SetTween("later", 2, [&] { ++calls; });
  RunFor(1);
  EXPECT_NEAR(label->color.a, 1, 0.05);
  RunFor(1.1);
  // The finished tween destroys the label, which empties this reference; the callback has run
  // exactly once by then.
  EXPECT_FALSE(label);
  EXPECT_EQ(calls, 1);
}

TEST_F(WidgetsTest, ABobStaysWithinItsDefaultRange) {
  Build(R"(<PositionAnimator name="Bob" position="1 100"/>)");
  std::vector<float> heights;
  // Three hundred units are not needed: 180 frames are enough for the bob to touch both ends. They
  // lie 5 and 10 above the markup's height of 100, so the starting height itself is not among the
  // samples.
  for (int frame = 0; frame < 180; ++frame, Step()) heights.push_back(drive::Require("Bob")->localPosition.y);
  EXPECT_NEAR(std::ranges::min(heights), 105, 0.1);
  EXPECT_NEAR(std::ranges::max(heights), 110, 0.1);
}

TEST_F(WidgetsTest, TheCurveGeneratorFindsItsKeysAndGivesUpOnWhatIsNeverReached) {
  const auto generator = Node::Create("Generator")->Add<CurveGeneratorScript>();
  generator->Generate();
  ASSERT_EQ(generator->output.KeyCount(), 11);
  // An output key's time is the moment at which the altitude curve reaches that key's level, which
  // for key 4 is 1.
  EXPECT_NEAR(generator->altitudeCurve.Evaluate(generator->output[4].time), 1, 0.001);

  // Without gravity the remaining levels are not reached. Generate must return with the keys it
  // has instead of searching on, and it replaces the eleven earlier ones.
  generator->gravity = 0;
  generator->Generate();
  EXPECT_EQ(generator->output.KeyCount(), 2);
}

TEST_F(LocalizedWidgetsTest, TheTutorialBoxEndsAsItsLastFadeSays) {
  Boot();
  const auto box = Instantiate<TutorialBoxController>("TutorialBox", canvas);
  box->SetLabel("ui.yes");
  const Tween fadeOut = box->FadeOut();
  RunFor(0.3);
  // Fading in halfway through the fade-out must end that tween; left running, it would pull the
  // alphas down again while the new one raises them.
  box->FadeIn();
  EXPECT_FALSE(fadeOut.IsActive());
  RunFor(0.6);
  for (const auto& part : box->node->GetAllInChildren<Graphic>()) EXPECT_EQ(part->color.a, 1);
  EXPECT_EQ(drive::TextOf("message"), "是");
}

TEST_F(LocalizedWidgetsTest, APriceRisesFromItsPlaceAndFadesWithItsIcon) {
  Boot();
  Get<UITweenHelper>()->CreateSkinPurchaseTween(UITweenHelper::Type::SkinPurchase, {300, 200, 0}, "-50", 80,
                                                1);
  const Ref<Node> price = drive::Require("MainCanvas/UISkinPurchaseTween");
  // At 0.95 of its 1 s the price has almost finished its rise of 80, from 200 to 280, and its
  // child icon is nearly transparent. The next 0.2 s pass the end, where the node is destroyed.
  RunFor(0.95);
  EXPECT_EQ(price->Get<Label>()->Text(), "-50");
  EXPECT_NEAR(price->Position().x, 300, 0.01);
  EXPECT_NEAR(price->Position().y, 280, 1);
  EXPECT_LT(price->GetInChildren<Image>()->color.a, 0.05f);
  RunFor(0.2);
  EXPECT_FALSE(price);
}

TEST_F(LocalizedWidgetsTest, ARewardsCopyStartsWhereTheItemIs) {
  Boot();
  const auto item = Instantiate<RewardsAreaItem>("RewardsAreaItemMedium", canvas);
  item->Init({ExchangeType::Score, static_cast<int>(ScoreType::Coin), 50});
  // The item has to be in place before the tween is made, since the copy on the main canvas takes
  // its position then.
  item->node->SetPosition({300, 200, 0});
  Get<UITweenHelper>()->CreateRewardTween(item, 0);

  const Ref<Node> copy = drive::Require("MainCanvas/RewardsAreaItemMediumTween");
  EXPECT_THAT(copy->Position(), IsNear(300, 200));
  EXPECT_EQ(copy->Get<RewardsAreaItem>()->GetRewardData(), item->GetRewardData());
}

TEST_F(LocalizedWidgetsTest, AClickTextIgnoresClicksWhileItIsUp) {
  Boot();
  const auto button = Add<Button>(R"(<Node component="Button OnClickTextTween" localizationKey="ui.no">
                                       <Label name="textRectTransform" active="false"/>
                                     </Node>)");
  button->Click();
  RunFor(1);
  EXPECT_EQ(drive::TextOf("textRectTransform"), "否");
  // Had this click restarted the text, it would still be up 0.6 s later; its absence shows that
  // the first run went on to its end undisturbed.
  button->Click();
  RunFor(0.6);
  EXPECT_FALSE(drive::Find("textRectTransform"));
}

}  // namespace
