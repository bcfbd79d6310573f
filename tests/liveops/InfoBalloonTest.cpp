#include "economy/rewards/RewardPackManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "liveops/balloons/InfoBalloon.h"
#include "tests/drive/Gestures.h"
#include "tests/support/GameTest.h"

namespace quimbrell {
namespace {

class InfoBalloonTest : public GameTest {
 protected:
  void SetUp() override {
    Start<RewardPackManager>();
    AddMarkup(R"(<Template name="Caller"><Node name="Gift"/></Template>)");
    gift = engine::Instantiate("Caller");
    gift->SetPosition({600, 500, 0});
    balloons = Get<InfoBalloonManager>();
  }

  static std::vector<ExchangeData> Rewards(int count) {
    std::vector<ExchangeData> rewards;
    for (int i = 1; i <= count; ++i) rewards.push_back(ExchangeData::Of(ScoreType::Coin, 100 * i));
    return rewards;
  }

  bool IsShown() const { return balloons->Balloon()->node->IsActive(); }

  engine::Ref<engine::Node> gift;
  engine::Ref<InfoBalloonManager> balloons;
};

// The tail sits in the middle for one reward and towards a side for more; past three rewards they take two
// rows side by side, or two columns stacked.
TEST_F(InfoBalloonTest, TheTailAndTheGridFollowTheRewards) {
  struct Case {
    int rewards;
    bool horizontal;
    bool invertPivotDirection;
    std::optional<float> forced;
    float pivot;
    int columns;
  };
  for (const Case c :
       {Case{1, true, false, std::nullopt, 0.5f, 1}, Case{3, true, true, std::nullopt, 0.75f, 3},
        Case{3, false, false, std::nullopt, 0.25f, 1}, Case{5, true, false, std::nullopt, 0.25f, 3},
        Case{5, false, true, 0.5f, 0.5f, 2}}) {
    SCOPED_TRACE(fmt::format("{} rewards, horizontal {}", c.rewards, c.horizontal));
    balloons->Show(gift, Rewards(c.rewards), gift->Position(), c.horizontal, false, c.invertPivotDirection,
                   c.forced);
    const auto& balloon = balloons->Balloon();
    EXPECT_EQ(balloon->GetPivotPoint(), c.pivot);
    EXPECT_EQ(balloon->node->Get<engine::RectTransform>()->Pivot(),
              c.horizontal ? engine::Vec2(c.pivot, 0) : engine::Vec2(1, c.pivot));
    EXPECT_EQ(drive::Require("InfoBalloon/Rewards")->Get<engine::Grid>()->columns, c.columns);
    EXPECT_EQ(std::ranges::count_if(balloon->GetRewardItems(),
                                    [](const auto& item) { return item->node->IsActive(); }),
              c.rewards);
  }
}

// Shown beside its caller, the balloon keeps that place as the caller moves, until it moves away from the
// world's origin; the tap that opened it does not close it, the next one does, and so does the back key.
TEST_F(InfoBalloonTest, ItFollowsItsCallerUntilItMovesAwayOrTheNextTap) {
  const engine::Vec3 offset{0, -40, 0};
  const auto show = [&] {
    balloons->Show(gift, Rewards(2), gift->Position() + offset, true, true, false);
    Step();
    ASSERT_TRUE(IsShown());
  };
  show();
  Step(3);
  EXPECT_EQ(balloons->Balloon()->node->Position(), gift->Position() + offset);
  gift->SetPosition(gift->Position() + engine::Vec3(15, 0, 0));
  Step();
  EXPECT_EQ(balloons->Balloon()->node->Position(), gift->Position() + offset) << "it moves with its caller";
  // About the origin, at the same distance from it, the caller keeps its balloon.
  const float distance = glm::length(gift->Position());
  gift->SetPosition({0, distance, 0});
  Step();
  EXPECT_TRUE(IsShown());
  gift->SetPosition({0, distance + 25, 0});
  RunFor(0.5);
  EXPECT_FALSE(IsShown());

  show();
  drive::TapAt({100, 100});  // within the frames of the tap that opened it
  EXPECT_TRUE(IsShown());
  Step(5);
  drive::TapAt({100, 100});
  RunFor(0.5);
  EXPECT_FALSE(IsShown());

  show();
  Step(6);
  drive::Strike(engine::Key::Escape);
  RunFor(0.5);
  EXPECT_FALSE(IsShown());
}

}  // namespace
}  // namespace quimbrell
