#include "data/logs/LogConstants.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/rewards/RewardsAreaItem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "liveops/dailygift/DailyGiftManager.h"
#include "liveops/dailygift/DailyGiftPopup.h"
#include "server/Server.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {

namespace {

// On the shipped content, whose settings name the gift's packs.
class DailyGiftTest : public SessionTest {
 protected:
  DailyGiftTest() { options.backend.contentFolder = server::Options::BesideProgram("content/served"); }

  // What the gift can have brought: coins over the starting 1000, or lives.
  bool WasPaid() {
    return Held(ScoreType::Coin) > 1000 ||
           Get<UnlimitedTypeManager>()->GetRemainingTime(UnlimitedType::Life) > 0;
  }
};

TEST_F(DailyGiftTest, BelowItsLevelThereIsNoGift) {
  Boot(4);
  EXPECT_FALSE(Get<DailyGiftManager>()->IsDailyGiftUnlocked());
  EXPECT_FALSE(Shows("DailyGiftReadyButton"));
}

TEST_F(DailyGiftTest, PaysOnceAndComesBackHalfADayLater) {
  Boot(6);
  ASSERT_TRUE(Shows("DailyGiftReadyButton"));
  drive::Tap("DailyGiftReadyButton");
  AwaitOpen("DailyGiftPopup");
  EXPECT_FALSE(Shows("DailyGiftReadyButton")) << "claimed as it opened";
  drive::Strike(engine::Key::Escape);  // nothing is open yet
  RunFor(0.5);
  ASSERT_TRUE(Shows("DailyGiftPopup"));

  drive::Tap("Box2/Box_Root");
  RunFor(0.3);
  drive::Tap("PickInfo");  // too early: the other boxes are still opening
  RunFor(0.3);
  ASSERT_TRUE(Shows("DailyGiftPopup"));
  RunFor(1.5);
  drive::Tap("PickInfo");
  AwaitGone("DailyGiftPopup");
  RunFor(3);
  EXPECT_TRUE(WasPaid());
  EXPECT_EQ(Logged(LogConstants::DAILY_GIFT_USE).size(), 1);

  Kill();
  AppTest::Boot();
  AwaitHud();
  EXPECT_FALSE(Shows("DailyGiftReadyButton"));
  EXPECT_NEAR(Get<DailyGiftManager>()->GetRemainingTime(), 43200, 60);

  Quit();
  Away(43200);
  AppTest::Boot();
  AwaitHud();
  EXPECT_TRUE(Shows("DailyGiftReadyButton"));
}

// The three boxes come in together; then one at a time wiggles, in turn, until one is picked.
TEST_F(DailyGiftTest, TheBoxesComeOutOfTheHudButtonToTheirPlaces) {
  Boot(6);
  const engine::Vec3 button = drive::Require("DailyGiftReadyButton")->Position();
  drive::Tap("DailyGiftReadyButton");
  std::vector<engine::Ref<engine::Node>> boxes;
  for (int box = 1; box <= 3; ++box) boxes.push_back(drive::Require(fmt::format("Box{}/Box_Root", box)));
  // The tap took a frame or two of the flight.
  for (const auto& box : boxes)
    EXPECT_LT(glm::distance(box->Position(), button), 60) << box->Parent()->name << " starts at the button";
  RunFor(0.25);
  EXPECT_GT(glm::distance(boxes[0]->Position(), button), 150) << "on its way";
  RunFor(0.5);
  for (const auto& box : boxes)
    EXPECT_LT(glm::distance(box->localPosition, engine::Vec3(0, 10, 0)), 0.01) << box->Parent()->name;
}

TEST_F(DailyGiftTest, TheBoxesWiggleInTurnUntilOneIsPicked) {
  Boot(6);
  drive::Tap("DailyGiftReadyButton");
  AwaitOpen("DailyGiftPopup");
  std::vector<engine::Ref<engine::Animator>> boxes;
  for (int box = 1; box <= 3; ++box)
    boxes.push_back(drive::Require(fmt::format("Box{}/Box_Root/Gift", box))->Get<engine::Animator>());
  const auto stateOf = [&](int box) { return std::string(boxes[box - 1]->CurrentState()); };
  std::vector<int> wiggled;
  (void)RunUntil(
      [&] {
        for (int box = 1; box <= 3; ++box) {
          if (stateOf(box) == "Idle" && (wiggled.empty() || wiggled.back() != box)) wiggled.push_back(box);
        }
        return wiggled.size() >= 4;
      },
      20);
  EXPECT_EQ(wiggled, (std::vector<int>{1, 2, 3, 1}));
  drive::Tap("Box3/Box_Root");
  RunFor(3);
  for (int box = 1; box <= 3; ++box) EXPECT_NE(stateOf(box), "Idle") << box;
}

// Nothing answers while the popup opens. The box picked opens at once on the gift; the others shrink away and
// only 1.3 s later show, small and greyed, what they held; the gift counts as shown after 1 s, and a tap
// closes the popup once both are shown. Taps and the back key in between change nothing. At level 6 the
// boosters are locked, so one pack is left to show: the third box stays closed, greyed.
TEST_F(DailyGiftTest, TheRevealComesInItsOrder) {
  Boot(6);
  drive::Tap("DailyGiftReadyButton");
  Step(2);
  const auto popup = drive::Require("DailyGiftPopup")->Get<DailyGiftPopup>();
  const auto part = [](int box, const char* name) {
    return drive::Require(fmt::format("Box{}", box))->FindDeep(name);
  };
  const auto items = [&](int box) {
    return part(box, "RewardArea")->GetAllInChildren<RewardsAreaItem>(true);
  };
  const auto isGrey = [](const engine::Ref<RewardsAreaItem>& item) {
    const auto icon = item->node->FindDeep("icon")->Get<engine::Image>();
    return icon->look == engine::Look::Grey && !item->node->FindDeep("glow")->IsActiveSelf() &&
           icon->color == engine::Color{212 / 255.f, 194 / 255.f, 170 / 255.f, 1};
  };

  popup->OnGiftClick(0);  // still opening
  EXPECT_FALSE(Shows("Box1/RewardArea"));
  AwaitOpen("DailyGiftPopup");
  RunFor(0.5);
  drive::Strike(engine::Key::Escape);  // no box is open
  RunFor(0.1);
  ASSERT_TRUE(Shows("DailyGiftPopup"));

  drive::Tap("Box2/Box_Root");
  const double tapped = engine::Time::Unscaled();
  const auto until = [&](double seconds) { RunFor(tapped + seconds - engine::Time::Unscaled()); };
  EXPECT_TRUE(Shows("Box2/RewardArea"));
  EXPECT_FALSE(Shows("Box1/RewardArea"));
  EXPECT_FALSE(Shows("Box3/RewardArea"));
  EXPECT_TRUE(drive::Require("Box2/Gift")->Get<engine::Animator>()->IsIn("GiftExit"));
  EXPECT_TRUE(popup->node->Get<engine::Animator>()->IsIn("GiftExit"));
  drive::Tap("Box3/Box_Root");  // a second box
  until(0.3);
  EXPECT_NEAR(part(1, "Box_Root")->localScale.x, 0, 1e-3) << "an alternative's box shrinks away";
  EXPECT_NEAR(part(2, "Box_Root")->localScale.x, 1, 1e-3);
  EXPECT_NEAR(part(3, "Box_Root")->localScale.x, 1, 1e-3) << "the box with nothing to show stays";
  EXPECT_FALSE(Shows("Box3/RewardArea")) << "the second tap opened nothing";
  until(0.6);
  ASSERT_FALSE(items(2).empty());
  EXPECT_TRUE(items(2)[0]->root->IsActive()) << "the gift's reveal came with the burst";

  until(0.95);
  EXPECT_FALSE(popup->IsGiftShown());
  until(1.05);
  EXPECT_TRUE(popup->IsGiftShown());
  EXPECT_FALSE(popup->IsOtherRewardsShown());
  drive::Tap("PickInfo");  // the others are not shown yet
  drive::Tap("Box2/Box_Root");
  drive::Strike(engine::Key::Escape);
  until(1.25);
  ASSERT_TRUE(Shows("DailyGiftPopup"));
  EXPECT_FALSE(Shows("Box1/RewardArea"));
  EXPECT_TRUE(Shows("Box1/Box_Root"));

  until(1.32);
  EXPECT_TRUE(popup->IsOtherRewardsShown());
  EXPECT_FALSE(Shows("Box1/Box_Root"));
  ASSERT_TRUE(Shows("Box1/RewardArea"));
  EXPECT_NEAR(part(1, "RewardArea")->localScale.x, 0.67, 1e-3);
  ASSERT_FALSE(items(1).empty());
  for (const auto& item : items(1)) EXPECT_TRUE(isGrey(item));
  EXPECT_TRUE(Shows("Box3/Box_Root"));
  EXPECT_FALSE(Shows("Box3/RewardArea"));
  EXPECT_FALSE(part(3, "Box_Root")->Get<engine::Button>()->IsInteractable()) << "greyed";
  until(1.45);
  EXPECT_TRUE(items(1)[0]->root->IsActive()) << "what another held is revealed as it is shown";
  for (const auto& item : items(2)) EXPECT_FALSE(isGrey(item));
  EXPECT_TRUE(Shows("Box2/Box_Root"));

  drive::Tap("Box2/Box_Root");  // the gift itself
  AwaitGone("DailyGiftPopup");
  RunFor(3);
  EXPECT_TRUE(WasPaid());
  EXPECT_TRUE(Shows("Hud/Coin"));
}

// A kill between the opening and the tap pays the gift from the journal, once.
TEST_F(DailyGiftTest, AKillBeforeTheTapStillPaysOnce) {
  Boot(6);
  drive::Tap("DailyGiftReadyButton");
  AwaitOpen("DailyGiftPopup");
  RunFor(0.5);
  Kill();
  AppTest::Boot();
  AwaitHud();
  RunFor(2);
  EXPECT_TRUE(WasPaid());
  EXPECT_FALSE(Shows("DailyGiftReadyButton"));
}

}  // namespace

}  // namespace quimbrell
