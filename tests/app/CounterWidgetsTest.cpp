#include <gmock/gmock.h>

#include <string>

#include "app/hud/DropFloatController.h"
#include "app/hud/ScoreText.h"
#include "engine/content/Template.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace quimbrell;
using engine::Node;
using engine::Ref;
using engine::Vec3;

class CounterWidgetsTest : public EngineTest {
 protected:
  CounterWidgetsTest() {
    AddMarkup(R"(<Canvas name="Hud">
      <Label name="Coins" component="ScoreText" Duration="1"/>
      <Image name="Start"/>
      <Image name="CoinCounter" component="DropFloatTerminal" Type="Coin"/>
    </Canvas>
    <Image name="Icon"/>)");
    hud = engine::Instantiate("Hud");
    Step();  // the terminal registers as it starts
  }

  Ref<Node> hud;
};

TEST_F(CounterWidgetsTest, ACountStillRunningEndsAtItsValueBeforeTheNextBegins) {
  const auto coins = hud->Find("Coins")->Get<ScoreText>();
  const auto label = hud->Find("Coins")->Get<engine::Label>();
  coins->SetValue(500);
  EXPECT_EQ(label->Text(), "500");

  coins->AddValue(100, true);
  RunFor(0.5);
  const int halfway = std::stoi(label->Text());
  EXPECT_GT(halfway, 500);
  EXPECT_LT(halfway, 600);
  coins->AddValue(-30, false);
  EXPECT_EQ(label->Text(), "570");
  RunFor(2);
  EXPECT_EQ(label->Text(), "570");

  coins->AddValue(30, true);
  coins->AddValue(1, true);
  RunFor(2);
  EXPECT_EQ(label->Text(), "601");
}

TEST_F(CounterWidgetsTest, AnIconFliesOnABowToItsCounterAndIsLeftThere) {
  const Ref<Node> start = hud->Find("Start");
  const Ref<Node> counter = hud->Find("CoinCounter");
  start->SetPosition(Vec3(0));
  counter->SetPosition(Vec3(100, 200, 0));
  const Ref<Node> icon = engine::Instantiate("Icon");

  Ref<Node> landed;
  DropFloatController::Play(start, DropFloatTerminalType::Coin, icon, 5,
                            [&](Ref<Node> flown) { landed = flown; });
  EXPECT_EQ(icon->Parent(), hud);
  float nearest = 1e9f;
  for (int frame = 0; frame < 400 && !landed; ++frame) {
    Step();
    nearest = std::min(nearest, glm::length(icon->Position() - Vec3(25, 150, 0)));
  }
  EXPECT_LT(nearest, 2);
  ASSERT_EQ(landed, icon);
  EXPECT_LT(glm::length(icon->Position() - counter->Position()), 0.01f);
}

TEST_F(CounterWidgetsTest, ACounterThatGoesHandsItsTypeToTheNextAndNoneLeftStopsAFlight) {
  const Ref<Node> icon = engine::Instantiate("Icon");
  hud->Find("CoinCounter")->Destroy();
  Step();
  EXPECT_ANY_THROW(DropFloatController::Play(hud->Find("Start"), DropFloatTerminalType::Coin, icon));

  const Ref<Node> second = engine::Instantiate("Hud");
  Step();
  second->Find("CoinCounter")->SetPosition(Vec3(-40, 70, 0));
  Ref<Node> landed;
  DropFloatController::Play(second->Find("Start"), DropFloatTerminalType::Coin, icon, 0.5f,
                            [&](Ref<Node> flown) { landed = flown; });
  ASSERT_TRUE(RunUntil([&] { return bool(landed); }, 2));
  EXPECT_LT(glm::length(icon->Position() - Vec3(-40, 70, 0)), 0.01f);
}

}  // namespace
