#include <gmock/gmock.h>

#include "app/loading/LoadingManager.h"
#include "core/popups/ConfirmationPopup.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/base/Time.h"
#include "engine/render/Screen.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "tests/app/AppTest.h"
#include "tests/support/LogRecorder.h"
#include "tools/CheatManager.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatPopup.h"

namespace {

using namespace quimbrell;
using drive::Find;
using drive::TextOf;
using H = CheatArgumentHelper;
using testing::ElementsAre;

class Sample : public Cheat<Sample> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {}
};

class CheatCheatTwice : public Cheat<CheatCheatTwice> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {}
};

// What the console log receives, while it lives.
struct ConsoleLog {
  ConsoleLog() {
    engine::Log::Received().Subscribe(lifetime, [this](const engine::LogMessage& message) {
      (message.type == engine::LogType::Exception ? exceptions : lines).push_back(message.text);
    });
  }
  std::vector<std::string> lines, exceptions;
  engine::Lifetime lifetime;
};

std::vector<std::string> Keys(const BaseCheat& cheat) {
  std::vector<std::string> keys;
  for (const auto& [key, argument] : cheat.argumentDictionary) keys.push_back(key);
  return keys;
}

TEST(CheatArgumentTest, ALabelIsOneArgumentOfEachKindAndKeepsItsPlace) {
  Sample cheat;
  H::SetBoolArgument(cheat, "On", false);
  H::SetIntArgument(cheat, "LastPaymentTime", 5);
  H::SetInfo(cheat, "LastPaymentTime", "then");
  H::SetButtonArgument(cheat, "LastPaymentTime", [] {});
  H::SetBoolArgument(cheat, "On", true);
  H::SetDropdownArgument(cheat, "Pick", {"a", "b", "c", "d"}, 3);

  EXPECT_THAT(Keys(cheat), ElementsAre("bool_On", "int_LastPaymentTime", "info_LastPaymentTime",
                                       "button_LastPaymentTime", "dropdown_Pick"));
  EXPECT_EQ(H::GetBoolArgument(cheat, "On"), true);
  EXPECT_EQ(H::GetIntArgument(cheat, "LastPaymentTime"), 5);
  EXPECT_EQ(H::GetDropdownArgument(cheat, "Pick"), "d");
  EXPECT_THROW(H::GetIntArgument(cheat, "On"), engine::Error);

  // A record stored under the prefix of another kind is refused without a throw.
  cheat.argumentDictionary.Add("int_Odd", std::make_unique<CheatArgumentInfo>());
  ConsoleLog log;
  EXPECT_EQ(H::GetIntArgument(cheat, "Odd"), std::nullopt);
  EXPECT_THAT(log.lines, testing::Contains("Invalid type"));
}

TEST(CheatArgumentTest, TheNameIsTheClassNameWithoutCheat) {
  EXPECT_EQ(CheatCheatTwice().GetCheatName(), "Twice");
  EXPECT_EQ(Sample().GetCheatName(), "Sample");
}

class CheatMenuTest : public AppTest {
 protected:
  CheatMenuTest() { options.isDevelopment = true; }

  void OpenMenu() {
    for (const int cell : {3, 5, 2, 2}) {
      const engine::Vec2 middle((cell - 1) % 3 + 0.5f, (cell - 1) / 3 + 0.5f);
      drive::TapAt(middle / engine::Vec2(3, 2) * engine::Screen::Size());
      RunFor(0.2);
    }
    Await("CheatPopup");
  }

  // The list scrolls; a row below its fold is chosen as its click would.
  void Choose(const std::string& name) {
    const std::string row = "CheatPopup/Cheat_" + name;
    if (drive::CanTap(row)) return Tap(row);
    drive::Require(row)->Get<CheatButtonItem>()->OnCheatSelected();
    RunFor(0.2);
  }

  void Enter(const std::string& argument, const std::string& text) {
    Tap(argument + "/Input");
    drive::Strike(engine::Key::End);
    for (int i = 0; i < 12; ++i) drive::Strike(engine::Key::Backspace);
    if (!text.empty()) drive::Type(text);
    drive::Strike(engine::Key::Enter);
    RunFor(0.1);
  }
};

TEST_F(CheatMenuTest, TheMenuListsTheCommandsByClassNameAndScoresAndLevelChangeTheHud) {
  Boot();
  LogRecorder logs;
  OpenMenu();
  std::vector<std::string> names;
  for (BaseCheat* cheat : Get<CheatManager>()->GetCheatList()) names.push_back(cheat->GetCheatName());
  EXPECT_TRUE(std::ranges::is_sorted(names));
  EXPECT_EQ(drive::FindAll("CheatPopup/Content/Cheat_Scores").size(), 1u);
  EXPECT_THAT(logs.actions, testing::Contains(testing::Field(&LogRecorder::Action::actionId, 200005)));

  const int coins = Get<InventoryManager>()->GetValue(ScoreType::Coin);
  Choose("Scores");
  EXPECT_EQ(TextOf("CheatPopup/Detail/Name"), "Scores");
  Tap("CheatPopup/ApplyButton");
  RunFor(3);
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), coins + 5000);
  EXPECT_EQ(TextOf("Hud/Coin"), std::to_string(coins + 5000));

  Choose("Level");
  Enter("int_LevelSet", "7");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(TextOf("Hud/Level"), "7");
}

TEST_F(CheatMenuTest, AFailedCommandShowsItsErrorAndReachesTheGlobalHandler) {
  Boot();
  OpenMenu();
  Choose("Unlimited");
  Enter("int_DurationAsSeconds", "");
  Tap("CheatPopup/ApplyButton");
  EXPECT_TRUE(popups->IsOpen<ConfirmationPopup>());
  EXPECT_EQ(TextOf("ConfirmationPopup/TitleLabel"), "Cheat Error");
  EXPECT_EQ(TextOf("ConfirmationPopup/InformationLabel"), "DurationAsSeconds has no value");
  EXPECT_THAT(TakeLog(engine::LogType::Exception), ElementsAre("DurationAsSeconds has no value"));
}

TEST_F(CheatMenuTest, TimeScaleButtonsSetTheGameSpeed) {
  Boot();
  OpenMenu();
  Choose("TimeScale");
  Tap("button_x4/Button");
  EXPECT_EQ(engine::Time::Scale(), 4);
  Tap("button_x1/Button");
  EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(CheatMenuTest, PaymentWritesItsSectionAndShowsTheLastTimeAsADate) {
  Boot();
  OpenMenu();
  Choose("Payment");
  Enter("int_TotalPayment", "42");
  Enter("int_LastPaymentTime", "1800000000");
  Tap("CheatPopup/ApplyButton");
  const auto payment = Get<DataManager>()->GetData<NimbPaymentData>();
  EXPECT_EQ(payment->TotalPayment, 42);
  EXPECT_EQ(payment->LastPaymentTime, 1800000000);

  Choose("Level");
  Choose("Payment");
  EXPECT_EQ(TextOf("info_LastPaymentTime/Info"), "Fri, 15 Jan 2027 08:00:00 GMT");
}

TEST_F(CheatMenuTest, TheTestCrashReachesTheGlobalHandler) {
  Boot();
  OpenMenu();
  Choose("Crash");
  Tap("button_InGame Exception/Button");
  EXPECT_THAT(TakeLog(engine::LogType::Exception), ElementsAre("Test Exception"));
}

TEST_F(CheatMenuTest, SeasonsForcesTheChosenSeasonAndReloadsTheCafe) {
  Boot();
  OpenMenu();
  Choose("Seasons");
  drive::Require("bool_Cheat Active:/Toggle")->Get<engine::Toggle>()->SetOn(true);
  drive::Require("dropdown_Current Season:/Dropdown")->Get<engine::Dropdown>()->SetValue(1);
  EXPECT_EQ(TextOf("dropdown_Current Season:/Dropdown"), "Christmas");
  Tap("CheatPopup/ApplyButton");
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
  EXPECT_EQ(engine::Preferences::GetInt("SeasonCheat"), 1);
  EXPECT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }));
}

}  // namespace
