#include "data/logs/LogConstants.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "economy/rewards/RewardsAreaItem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Ui.h"
#include "host/DesktopNotifications.h"
#include "liveops/dailygift/DailyGiftManager.h"
#include "liveops/dailygift/DailyGiftPopup.h"
#include "server/Server.h"
#include "tests/drive/ContentVariant.h"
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

// The seconds until that reminder is due, if one is pending.
std::optional<std::int64_t> DueIn(const host::DesktopNotifications& scheduler, int id) {
  const auto found = scheduler.pending.find(id);
  if (found == scheduler.pending.end()) return std::nullopt;
  return std::chrono::round<std::chrono::seconds>(found->second.due - engine::Time::UtcNow()).count();
}

TEST_F(DailyGiftTest, BelowItsLevelThereIsNoGift) {
  auto& scheduler = host::Notifications::Use<host::DesktopNotifications>();
  Boot(4);
  EXPECT_FALSE(Get<DailyGiftManager>()->IsDailyGiftUnlocked());
  EXPECT_FALSE(Shows("DailyGiftReadyButton"));
  EXPECT_FALSE(DueIn(scheduler, 1007));
  EXPECT_FALSE(DueIn(scheduler, 1008));
}

// While the gift waits, an hour on a reminder says it was forgotten; once it is claimed, the other says when
// the next is ready. Made ready again at once, it is an hour to the first again.
TEST_F(DailyGiftTest, ItsRemindersFollowTheGift) {
  auto& scheduler = host::Notifications::Use<host::DesktopNotifications>();
  Boot(6);
  EXPECT_FALSE(DueIn(scheduler, 1007));
  ASSERT_TRUE(DueIn(scheduler, 1008));
  EXPECT_NEAR(*DueIn(scheduler, 1008), 3600, 60);

  drive::Tap("DailyGiftReadyButton");
  AwaitOpen("DailyGiftPopup");
  EXPECT_FALSE(DueIn(scheduler, 1008));
  ASSERT_TRUE(DueIn(scheduler, 1007));
  EXPECT_NEAR(*DueIn(scheduler, 1007), 43200, 60);

  RunFor(1.5);  // the claim's second is over
  Get<DailyGiftManager>()->DeleteTimeEntry();
  EXPECT_TRUE(Get<DailyGiftManager>()->IsDailyGiftReady());
  EXPECT_FALSE(DueIn(scheduler, 1007));
  ASSERT_TRUE(DueIn(scheduler, 1008));
  EXPECT_NEAR(*DueIn(scheduler, 1008), 3600, 60);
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

engine::Ref<engine::Node> PartOfBox(int box, const char* name) {
  return drive::Require(fmt::format("Box{}", box))->FindDeep(name);
}

std::vector<engine::Ref<RewardsAreaItem>> ItemsOfBox(int box) {
  return PartOfBox(box, "RewardArea")->GetAllInChildren<RewardsAreaItem>(true);
}

// Drawn as what another box might have held.
bool IsGreyedOut(const engine::Ref<RewardsAreaItem>& item) {
  const auto icon = item->node->FindDeep("icon")->Get<engine::Image>();
  return icon->look == engine::Look::Grey && !item->node->FindDeep("glow")->IsActiveSelf() &&
         icon->color == engine::Color{212 / 255.f, 194 / 255.f, 170 / 255.f, 1};
}

// Nothing answers while the popup opens. The box picked opens at once on the gift; the others shrink away and
// only 1.3 s later show, small and greyed, what they held; the gift counts as shown after 1 s, and a tap
// closes the popup once both are shown. Taps and the back key in between change nothing. At level 6, before
// any booster, three packs can still be drawn, so both other boxes have one to show.
TEST_F(DailyGiftTest, TheRevealComesInItsOrder) {
  Boot(6);
  drive::Tap("DailyGiftReadyButton");
  Step(2);
  const auto popup = drive::Require("DailyGiftPopup")->Get<DailyGiftPopup>();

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
  for (const int other : {1, 3})
    EXPECT_NEAR(PartOfBox(other, "Box_Root")->localScale.x, 0, 1e-3) << "box " << other << " shrinks away";
  EXPECT_NEAR(PartOfBox(2, "Box_Root")->localScale.x, 1, 1e-3);
  EXPECT_FALSE(Shows("Box3/RewardArea")) << "the second tap opened nothing";
  until(0.6);
  ASSERT_FALSE(ItemsOfBox(2).empty());
  EXPECT_TRUE(ItemsOfBox(2)[0]->root->IsActive()) << "the gift's reveal came with the burst";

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
  for (const int other : {1, 3}) {
    EXPECT_FALSE(Shows(fmt::format("Box{}/Box_Root", other)));
    ASSERT_TRUE(Shows(fmt::format("Box{}/RewardArea", other)));
    EXPECT_NEAR(PartOfBox(other, "RewardArea")->localScale.x, 0.67, 1e-3);
    ASSERT_FALSE(ItemsOfBox(other).empty());
    for (const auto& item : ItemsOfBox(other)) EXPECT_TRUE(IsGreyedOut(item)) << "box " << other;
  }
  until(1.45);
  for (const int other : {1, 3})
    EXPECT_TRUE(ItemsOfBox(other)[0]->root->IsActive())
        << "what box " << other << " held is revealed as it is shown";
  for (const auto& item : ItemsOfBox(2)) EXPECT_FALSE(IsGreyedOut(item));
  EXPECT_TRUE(Shows("Box2/Box_Root"));

  drive::Tap("Box2/Box_Root");  // the gift itself
  AwaitGone("DailyGiftPopup");
  RunFor(3);
  EXPECT_TRUE(WasPaid());
  EXPECT_TRUE(Shows("Hud/Coin"));
}

// With one pack besides the gift, the third box has nothing to show: it stays closed, greyed, and the popup
// closes as ever.
class DailyGiftTwoPacksTest : public DailyGiftTest {
 protected:
  DailyGiftTwoPacksTest() {
    static const drive::ContentVariant content("tests/liveops/dailygift");
    options.backend.contentFolder = content.Served();
  }
};

TEST_F(DailyGiftTwoPacksTest, ABoxWithNothingToShowStaysClosedAndGreyed) {
  Boot(6);
  drive::Tap("DailyGiftReadyButton");
  AwaitOpen("DailyGiftPopup");
  RunFor(0.5);
  const auto popup = drive::Require("DailyGiftPopup")->Get<DailyGiftPopup>();
  drive::Tap("Box2/Box_Root");
  RunFor(0.3);
  EXPECT_NEAR(PartOfBox(1, "Box_Root")->localScale.x, 0, 1e-3);
  EXPECT_NEAR(PartOfBox(3, "Box_Root")->localScale.x, 1, 1e-3) << "the box with nothing to show stays";
  RunFor(1.2);
  ASSERT_TRUE(popup->IsOtherRewardsShown());
  ASSERT_FALSE(ItemsOfBox(1).empty());
  for (const auto& item : ItemsOfBox(1)) EXPECT_TRUE(IsGreyedOut(item));
  EXPECT_TRUE(Shows("Box3/Box_Root"));
  EXPECT_FALSE(Shows("Box3/RewardArea"));
  EXPECT_FALSE(PartOfBox(3, "Box_Root")->Get<engine::Button>()->IsInteractable()) << "greyed";

  drive::Tap("PickInfo");
  AwaitGone("DailyGiftPopup");
  RunFor(3);
  EXPECT_TRUE(WasPaid());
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
