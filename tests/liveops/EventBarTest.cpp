#include "data/logs/LogConstants.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Label.h"
#include "liveops/events/EventPopups.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {
namespace {

using EventBarTest = SessionTest;

// Thresholds 10, 25 and 45. Animated, the count goes up one by one in about a second from what it shows and
// notes the tier that it meets; once the bar is there, that tier's tick pops in, and only that one.
TEST_F(EventBarTest, TheCountRisesOneByOneAndTheTickOfTheTierMetPopsIn) {
  Boot(Plain);
  popups->Show<DeliveryEventPopup>();
  AwaitOpen("DeliveryEventPopup");
  const auto area = drive::Require("DeliveryEventPopup/eventArea")->Get<DeliveryEventArea>();
  Give(ScoreType::DeliveryPackage, 7);
  area->SetView(false);
  const auto count = drive::Require("DeliveryEventPopup/eventArea/currentAmountText")->Get<engine::Label>();
  const auto tick = [](const char* tier) {
    return drive::Require(fmt::format("DeliveryEventPopup/{}RewardTransform/Badge", tier))
        ->Get<engine::Animator>();
  };
  ASSERT_FALSE(Shows("DeliveryEventPopup/bronzeTick"));

  Give(ScoreType::DeliveryPackage, 3);
  area->SetView(true);
  std::vector<std::string> shown;
  bool ticked = false;
  for (int frame = 0; frame < 100; ++frame) {
    Step();
    if (shown.empty() || shown.back() != count->Text()) shown.push_back(count->Text());
    ticked = ticked || tick("bronze")->IsIn("Tick");
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"7", "8", "9", "10"}));
  EXPECT_EQ(area->GetReachedRank(), 1);
  ASSERT_TRUE(area->IsGiftReached());
  EXPECT_EQ(area->GetReachedRT()->node->name, "bronzeRewardObj");
  EXPECT_TRUE(Shows("DeliveryEventPopup/bronzeTick"));
  EXPECT_TRUE(ticked);
  EXPECT_FALSE(tick("silver")->IsEnabled());
  // Set again without animation, it pops nothing.
  area->SetView(false);
  EXPECT_FALSE(tick("bronze")->IsEnabled());
}

// The streak's start popup leads to its rules, which alone log the opening.
TEST_F(EventBarTest, AVisitToTheStreaksPopupsLogsOneOpening) {
  Boot(Plain);
  popups->Show<StreakEventPopup>();
  AwaitOpen("StreakEventPopup");
  EXPECT_TRUE(Logged(LogConstants::STREAK_EVENT_POPUP_OPEN).empty());
  drive::Tap("StreakEventPopup/PlayButton");
  AwaitOpen("StreakEventInfoPopup");
  EXPECT_EQ(Logged(LogConstants::STREAK_EVENT_POPUP_OPEN).size(), 1u);
}

}  // namespace
}  // namespace quimbrell
