#include "engine/animation/Animator.h"
#include "engine/ui/Slider.h"
#include "liveops/events/EventPopups.h"
#include "liveops/events/OrangeEvent.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {
namespace {

// The shipped oranges: tiers at 30, 80 and 150, and a bar whose first tenth lies under the orange.
class OrangeBarTest : public SessionTest {
 protected:
  engine::Ref<OrangeEventArea> Open(int oranges) {
    if (popups->IsOpen<OrangeEventPopup>()) {
      popups->Hide<OrangeEventPopup>();
      AwaitGone("OrangeEventPopup");
    }
    Give(ScoreType::Orange, oranges - Held(ScoreType::Orange));
    popups->Show<OrangeEventPopup>();
    AwaitOpen("OrangeEventPopup");
    return drive::Require("OrangeEventPopup/eventArea")->Get<OrangeEventArea>();
  }

  // Hidden or not.
  static engine::Ref<engine::Node> Part(const std::string& name) {
    return drive::Require("OrangeEventPopup/eventArea")->FindDeep(name);
  }
  static float Bar() { return drive::Require("OrangeEventPopup/Tube")->Get<engine::Slider>()->Value(); }
  static float Ellipse() { return Part("ellips")->localScale.x; }
  static engine::Ref<engine::Animator> Juice() {
    return drive::Require("OrangeEventPopup/juiceFill/Head")->Get<engine::Animator>();
  }
  static bool Ticked(const char* tier) { return Shows(fmt::format("OrangeEventPopup/{}Tick", tier)); }

  static constexpr float start = 0.1f;
};

TEST(OrangeBar, NoOrangesStandAtTheStartAndGoldAtTheEnd) {
  EXPECT_FLOAT_EQ(OrangeEventArea::BarValue(0.1f, 0, 150), 0.1f);
  EXPECT_FLOAT_EQ(OrangeEventArea::BarValue(0.1f, 30, 150), 0.28f);
  EXPECT_FLOAT_EQ(OrangeEventArea::BarValue(0.1f, 75, 150), 0.55f);
  EXPECT_FLOAT_EQ(OrangeEventArea::BarValue(0.1f, 150, 150), 1);
  EXPECT_FLOAT_EQ(OrangeEventArea::BarValue(0, 40, 160), 0.25f);
}

// Shown as it stands: no juice at all for no oranges, though the ellipse keeps the size that the bar's start
// gives it; the ticks of the tiers held, and no more than the gold tier.
TEST_F(OrangeBarTest, ShownAsItStandsTheJuiceStopsAtTheOrangesHeld) {
  Boot(Plain);
  Open(0);
  EXPECT_FLOAT_EQ(Bar(), 0);
  EXPECT_FALSE(Shows("OrangeEventPopup/juiceFill"));
  EXPECT_GT(Ellipse(), 0.5f) << "the curve at the bar's start, not at 0";

  const struct {
    int oranges;
    float bar;
    bool bronze, silver, gold;
  } cases[] = {{1, OrangeEventArea::BarValue(start, 1, 150), false, false, false},
               {30, 0.28f, true, false, false},
               {79, OrangeEventArea::BarValue(start, 79, 150), true, false, false},
               {80, OrangeEventArea::BarValue(start, 80, 150), true, true, false},
               {150, 1, true, true, true},
               {400, 1, true, true, true}};
  for (const auto& c : cases) {
    const auto area = Open(c.oranges);
    EXPECT_FLOAT_EQ(Bar(), c.bar) << c.oranges;
    EXPECT_TRUE(Shows("OrangeEventPopup/juiceFill")) << c.oranges;
    EXPECT_EQ(Ticked("bronze"), c.bronze) << c.oranges;
    EXPECT_EQ(Ticked("silver"), c.silver) << c.oranges;
    EXPECT_EQ(Ticked("gold"), c.gold) << c.oranges;
    EXPECT_EQ(Shows("OrangeEventPopup/silverRewardObj"), !c.silver) << c.oranges;
    EXPECT_EQ(area->GetReachedRank(), -1) << "shown as it stands, it reaches nothing";
  }
}

// From 20 to 95 the juice rises for a second past bronze and silver, then notes silver alone and splashes;
// the splash settles, and the ticks of both tiers then pop in.
TEST_F(OrangeBarTest, AnimatedTheJuiceRisesThenNotesTheHighestTierAndSplashes) {
  Boot(Plain);
  const auto area = Open(20);
  Give(ScoreType::Orange, 75);
  area->SetView(true);
  float last = Bar();
  bool risesSteadily = true;
  for (int frame = 0; frame < 20; ++frame) {
    Step();
    risesSteadily = risesSteadily && Bar() >= last;
    last = Bar();
  }
  EXPECT_TRUE(risesSteadily);
  EXPECT_LT(Bar(), OrangeEventArea::BarValue(start, 95, 150));
  EXPECT_EQ(area->GetReachedRank(), -1) << "not before the juice is there";
  EXPECT_FALSE(Juice()->IsIn("Fill"));

  ASSERT_TRUE(RunUntil([&] { return area->GetReachedRank() != -1; }, 2));
  EXPECT_FLOAT_EQ(Bar(), OrangeEventArea::BarValue(start, 95, 150));
  EXPECT_EQ(area->GetReachedRank(), 2);
  ASSERT_TRUE(area->IsGiftReached());
  EXPECT_EQ(area->GetReachedRT()->node->name, "silverRewardObj");
  EXPECT_TRUE(Juice()->IsIn("Fill"));
  RunFor(1);
  EXPECT_TRUE(Juice()->IsIn("Still"));
  EXPECT_FALSE(Shows("OrangeEventPopup/Bubbles"));

  EXPECT_FALSE(Ticked("bronze"));
  area->SetRewardObjects(true);
  EXPECT_TRUE(Ticked("bronze") && Ticked("silver"));
  EXPECT_FALSE(Ticked("gold"));
  for (const char* tier : {"bronze", "silver"}) {
    const auto badge = drive::Require(fmt::format("OrangeEventPopup/{}RewardTransform/Badge", tier));
    EXPECT_TRUE(badge->Get<engine::Animator>()->IsIn("Tick")) << tier;
  }
}

// Exactly one tier, tried from the top: gold only at its threshold, the others from theirs on, each while its
// tick is not shown.
TEST_F(OrangeBarTest, OneTierIsNotedTheHighestWhoseTickIsStillHidden) {
  Boot(Plain);
  const struct {
    int value;
    std::vector<const char*> ticked;
    int rank;
    const char* gift;
  } cases[] = {{150, {}, 3, "goldRewardObj"},
               {149, {}, 2, "silverRewardObj"},
               {100, {}, 2, "silverRewardObj"},
               {100, {"silver"}, 1, "bronzeRewardObj"},
               {100, {"bronze", "silver"}, -1, nullptr},
               {150, {"gold"}, 2, "silverRewardObj"},
               {29, {}, -1, nullptr}};
  for (const auto& c : cases) {
    const auto area = Open(0);
    for (const char* tier : c.ticked) Part(fmt::format("{}Tick", tier))->SetActive(true);
    area->CheckReach(c.value);
    EXPECT_EQ(area->GetReachedRank(), c.rank) << c.value;
    EXPECT_EQ(area->IsGiftReached(), c.gift != nullptr) << c.value;
    if (c.gift && area->IsGiftReached()) EXPECT_EQ(area->GetReachedRT()->node->name, c.gift) << c.value;
  }
}

// The juice comes alive and bubbles until it is told to stop; the orange bounces back to breathing.
TEST_F(OrangeBarTest, TheJuiceBubblesFromItsEnterUntilItsExit) {
  Boot(Plain);
  const auto area = Open(40);
  area->AnimateFillEnter();
  RunFor(1);
  EXPECT_TRUE(Juice()->IsIn("Bubbling"));
  EXPECT_TRUE(Shows("OrangeEventPopup/Bubbles"));
  area->AnimateFillExit();
  RunFor(1);
  EXPECT_TRUE(Juice()->IsIn("Still"));
  EXPECT_FALSE(Shows("OrangeEventPopup/Bubbles"));

  area->AnimatePackage();
  const auto orange = drive::Require("OrangeEventPopup/Currency")->Get<engine::Animator>();
  EXPECT_TRUE(orange->IsIn("EventHud_Orange"));
  RunFor(1);
  EXPECT_TRUE(orange->IsIn("Breathe"));
}

}  // namespace
}  // namespace quimbrell
