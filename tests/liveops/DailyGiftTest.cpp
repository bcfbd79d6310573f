#include "data/logs/LogConstants.h"
#include "economy/lives/UnlimitedTypeManager.h"
#include "engine/animation/Animator.h"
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
