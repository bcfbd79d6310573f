/*
 * Works the cheat menu through taps and typed text, and checks what the commands change in the
 * managers, the preferences and the interface. A typical test boots the game, opens the menu with
 * OpenMenu, selects a command with Choose, fills its arguments with Enter and taps the apply
 * button. Argument widgets are found by their keys, which join the kind and the label, as in
 * "int_LevelSet". A command that fails shows a confirmation popup and also logs an exception,
 * which the test must remove with TakeLog or it fails at TearDown.
 */
#include <gmock/gmock.h>

#include <fstream>
#include "app/hud/HudController.h"
#include "app/loading/LoadingManager.h"
#include "backend/sdk/NimbManager.h"
#include "characters/character/CharacterManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/ConfirmationPopup.h"
#include "data/sections/LiveSections.h"
#include "data/store/DataManager.h"
#include "data/store/DiskUtils.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Application.h"
#include "engine/base/Time.h"
#include "engine/crypto/Version.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Profile.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "liveops/events/WeeklyEventManager.h"
#include "liveops/news/Newspaper.h"
#include "liveops/news/NewspaperManager.h"
#include "liveops/offers/SpecialOfferManager.h"
#include "liveops/streak/StreakEventArea.h"
#include "session/MockScoreManager.h"
#include "story/cutscenes/Cutscene.h"
#include "story/dialogs/DialogElements.h"
#include "story/effects/IntroPopup.h"
#include "story/quests/ExtendedQuestManager.h"
#include "tests/app/AppTest.h"
#include "tests/support/LogRecorder.h"
#include "tools/CheatManager.h"
#include "tools/autoplay/AutoPlayer.h"
#include "tools/camera/CameraSettingsPopup.h"
#include "tools/cheats/BaseCheat.h"
#include "tools/cheats/CheatPopup.h"
#include "tools/cheats/FpsMonitor.h"
#include "world/camera/IsometricCamera.h"
#include "world/items/ItemData.h"
#include "world/items/ItemDataManager.h"
#include "world/skins/SkinInfoManager.h"

namespace {

using namespace quimbrell;
using drive::TextOf;
using H = CheatArgumentHelper;
using testing::ElementsAre;

// A command that does nothing, for testing arguments and names without a running game.
class Sample : public Cheat<Sample> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {}
};

// Holds the word Cheat twice, so the name test shows that both are removed and not just the first.
class CheatCheatTwice : public Cheat<CheatCheatTwice> {
 public:
  void Prepare() override {}
  void ApplyCheat() override {}
};

// What the console log receives, while it lives.
struct ConsoleLog {
  // The subscription captures this object's address, so the log must not be moved while it
  // listens. Exceptions go to one list and all other types to the other.
  ConsoleLog() {
    engine::Log::Received().Subscribe(lifetime, [this](const engine::LogMessage& message) {
      (message.type == engine::LogType::Exception ? exceptions : lines).push_back(message.text);
    });
  }
  std::vector<std::string> lines, exceptions;
  // Declared last and so destroyed first, which ends the subscription while the two lists still
  // exist.
  engine::Lifetime lifetime;
};

// Gives the keys in the dictionary's own order, which is the order the tests compare.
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
  // Setting a label again replaces its value in place, so bool_On stays ahead of the keys that
  // were added in between.
  H::SetBoolArgument(cheat, "On", true);
  // The choice counts from zero, so 3 selects the fourth option, "d".
  H::SetDropdownArgument(cheat, "Pick", {"a", "b", "c", "d"}, 3);

  EXPECT_THAT(Keys(cheat), ElementsAre("bool_On", "int_LastPaymentTime", "info_LastPaymentTime",
                                       "button_LastPaymentTime", "dropdown_Pick"));
  EXPECT_EQ(H::GetBoolArgument(cheat, "On"), true);
  EXPECT_EQ(H::GetIntArgument(cheat, "LastPaymentTime"), 5);
  EXPECT_EQ(H::GetDropdownArgument(cheat, "Pick"), "d");
  // "On" exists as a bool only. The lookup is for int_On, which is missing, and a missing key
  // throws.
  EXPECT_THROW(H::GetIntArgument(cheat, "On"), engine::Error);

  // A record stored under the prefix of another kind is refused without a throw.
  cheat.argumentDictionary.Add("int_Odd", std::make_unique<CheatArgumentInfo>());
  // The listener has to be there before the call, because the mismatch shows only as an empty
  // result and a line in the log.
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
  // The options are read when the game launches, so this has to be set before a test calls Boot.
  CheatMenuTest() { options.isDevelopment = true; }

  // Taps the screen cells 3, 5, 2 and 2 in that order, with a fifth of a second after each, and
  // then waits for the popup. It suits only a game that lets the player cheat; a test that expects
  // the menu to stay shut taps for itself.
  void OpenMenu() {
    for (const int cell : {3, 5, 2, 2}) {
      drive::TapScreenCell(cell);
      RunFor(0.2);
    }
    Await("CheatPopup");
  }

  // The list scrolls; a row below its fold is chosen as its click would.
  void Choose(const std::string& name) {
    const std::string row = "CheatPopup/Cheat_" + name;
    if (drive::CanTap(row)) return Tap(row);
    // Calling the handler skips the hit test that a row outside the visible part would fail. The
    // short run afterwards gives the detail side frames to follow.
    drive::Require(row)->Get<CheatButtonItem>()->OnCheatSelected();
    RunFor(0.2);
  }

  // Returns the manager's own command and not a copy, so a test can read arguments that the
  // widgets have filled in, or change them behind the widgets' back. An unknown name throws, which
  // ends the test at the misspelt command.
  BaseCheat& Command(const std::string& name) {
    for (BaseCheat* cheat : Get<CheatManager>()->GetCheatList())
      if (cheat->GetCheatName() == name) return *cheat;
    throw engine::Error("No command {}", name);
  }

  // Replaces the text of an argument's input field. An empty text leaves the field cleared, which
  // is how a test takes an argument's value away.
  void Enter(const std::string& argument, const std::string& text) {
    Tap(argument + "/Input");
    drive::Strike(engine::Key::End);
    // Twelve strokes clear a field of up to twelve characters; of a longer text the beginning
    // would stay in front of what is typed next. Spare strokes on an empty field do nothing.
    for (int i = 0; i < 12; ++i) drive::Strike(engine::Key::Backspace);
    if (!text.empty()) drive::Type(text);
    drive::Strike(engine::Key::Enter);
    RunFor(0.1);
  }
};

TEST_F(CheatMenuTest, TheMenuListsTheCommandsByClassNameAndScoresAndLevelChangeTheHud) {
  Boot();
  // Recording starts before the menu opens, because the action looked for below is logged by then.
  LogRecorder logs;
  OpenMenu();
  std::vector<std::string> names;
  for (BaseCheat* cheat : Get<CheatManager>()->GetCheatList()) names.push_back(cheat->GetCheatName());
  // Sorting is checked apart from the full list, so a new command put in the wrong place is told
  // from one that the list below does not know yet.
  EXPECT_TRUE(std::ranges::is_sorted(names));
  EXPECT_EQ(names, (std::vector<std::string>{"AreaTint",
                                             "AutoPlay",
                                             "AutoPlayPromo",
                                             "BoosterUnlock",
                                             "CameraLimit",
                                             "CameraZoom",
                                             "CharacterAnimation",
                                             "ClanJoinLimit",
                                             "ComebackReward",
                                             "Crash",
                                             "Customer",
                                             "Cutscene",
                                             "DailyGift",
                                             "DeliveryEvent",
                                             "Dialog",
                                             "DiskFill",
                                             "EasyMode",
                                             "FpsMonitor",
                                             "GarbageCollect",
                                             "Gift",
                                             "HardMode",
                                             "InboxLife",
                                             "Intro",
                                             "Level",
                                             "Loading",
                                             "NativeSystemInfo",
                                             "Newspaper",
                                             "Notification",
                                             "NpcLifeSend",
                                             "OrangeEvent",
                                             "Payment",
                                             "Quest",
                                             "RateAppShow",
                                             "Render",
                                             "Restart",
                                             "SafeArea",
                                             "Scores",
                                             "Seasons",
                                             "Skin",
                                             "SmoothieTutorial",
                                             "Sounds",
                                             "SpecialOffer",
                                             "SpecialOfferActivate",
                                             "SpriteAtlasLoader",
                                             "StreakEvent",
                                             "Support",
                                             "TableCoin",
                                             "TimeScale",
                                             "TipLevel",
                                             "Tournament",
                                             "Unlimited",
                                             "UpdateReward"}));
  // The command must have exactly one row; a list built twice would show two.
  EXPECT_EQ(drive::FindAll("CheatPopup/Content/Cheat_Scores").size(), 1u);
  EXPECT_THAT(logs.actions, testing::Contains(testing::Field(&LogRecorder::Action::actionId, 200005)));

  // The balance is read first and only the gain of 5000 is checked, so the test does not depend on
  // the coins a new player starts with.
  const int coins = Get<InventoryManager>()->GetValue(ScoreType::Coin);
  Choose("Scores");
  EXPECT_EQ(TextOf("CheatPopup/Detail/Name"), "Scores");
  Tap("CheatPopup/ApplyButton");
  RunFor(3);
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Coin), coins + 5000);
  EXPECT_EQ(TextOf("Hud/Coin"), std::to_string(coins + 5000));

  Choose("Level");
  // The value reaches the command through the widget named by its key, so this also covers the way
  // from the input field to the argument.
  Enter("int_LevelSet", "7");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(TextOf("Hud/Level"), "7");
}

TEST_F(CheatMenuTest, AFailedCommandShowsItsErrorAndReachesTheGlobalHandler) {
  Boot();
  OpenMenu();
  Choose("Unlimited");
  // Clearing the field leaves the argument without a value, and applying then fails with a message
  // that names the label without its "int_" prefix.
  Enter("int_DurationAsSeconds", "");
  Tap("CheatPopup/ApplyButton");
  EXPECT_TRUE(popups->IsOpen<ConfirmationPopup>());
  EXPECT_EQ(TextOf("ConfirmationPopup/TitleLabel"), "Cheat Error");
  EXPECT_EQ(TextOf("ConfirmationPopup/InformationLabel"), "DurationAsSeconds has no value");
  // Taking the message is a check and a duty at once: it proves that the error was logged, and it
  // keeps TearDown from counting it as a failure.
  EXPECT_THAT(TakeLog(engine::LogType::Exception), ElementsAre("DurationAsSeconds has no value"));
}

TEST_F(CheatMenuTest, TimeScaleButtonsSetTheGameSpeed) {
  Boot();
  OpenMenu();
  Choose("TimeScale");
  // A button argument acts as soon as it is tapped; the apply button is not involved.
  Tap("button_x4/Button");
  EXPECT_EQ(engine::Time::Scale(), 4);
  // This also puts the speed back to normal before the test ends.
  Tap("button_x1/Button");
  EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(CheatMenuTest, PaymentWritesItsSectionAndShowsTheLastTimeAsADate) {
  Boot();
  OpenMenu();
  Choose("Payment");
  Enter("int_TotalPayment", "42");
  // The time is in seconds since 1970: 1800000000 is 20833 days of 86400 seconds and 28800 seconds
  // more, which is eight in the morning of 15 January 2027.
  Enter("int_LastPaymentTime", "1800000000");
  Tap("CheatPopup/ApplyButton");
  const auto payment = Get<DataManager>()->GetData<NimbPaymentData>();
  EXPECT_EQ(payment->TotalPayment, 42);
  EXPECT_EQ(payment->LastPaymentTime, 1800000000);

  // The info row was built before the payment was applied. Going to another command and back shows
  // the panel anew, now with the stored time.
  Choose("Level");
  Choose("Payment");
  EXPECT_EQ(TextOf("info_LastPaymentTime/Info"), "Fri, 15 Jan 2027 08:00:00 GMT");
}

TEST_F(CheatMenuTest, TheTestCrashReachesTheGlobalHandler) {
  Boot();
  OpenMenu();
  Choose("Crash");
  // The exception is thrown inside the click and does not come out of Tap. It can be seen only in
  // the log.
  Tap("button_InGame Exception/Button");
  EXPECT_THAT(TakeLog(engine::LogType::Exception), ElementsAre("Test Exception"));
}

TEST_F(CheatMenuTest, SeasonsForcesTheChosenSeasonAndReloadsTheCafe) {
  Boot();
  OpenMenu();
  Choose("Seasons");
  // The toggle is set on its component and not tapped, so the result does not depend on the state
  // it had before.
  drive::Require("bool_Cheat Active:/Toggle")->Get<engine::Toggle>()->SetOn(true);
  // Options count from zero, so this is the second one; the text check on the next line pins down
  // which season that is.
  drive::Require("dropdown_Current Season:/Dropdown")->Get<engine::Dropdown>()->SetValue(1);
  EXPECT_EQ(TextOf("dropdown_Current Season:/Dropdown"), "Christmas");
  Tap("CheatPopup/ApplyButton");
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
  EXPECT_EQ(engine::Preferences::GetInt("SeasonCheat"), 1);
  // The apply has started a reload. Waiting for its end means that an exception thrown on the way
  // is logged while the test still runs.
  EXPECT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }));
}

// Each command of the café shows its arguments in the order it declares them; a catalogue's rows come after.
TEST_F(CheatMenuTest, EachCommandShowsItsArgumentsInOrder) {
  Boot();
  OpenMenu();
  // A row gives the arguments that a command must begin with. An empty row still checks that the
  // command can be chosen and that its widgets match its keys.
  const std::vector<std::pair<std::string, std::vector<std::string>>> table = {
      {"DeliveryEvent", {"bool_Active"}},
      {"OrangeEvent", {"bool_Active"}},
      {"StreakEvent", {"bool_Active"}},
      {"DailyGift",
       {"button_Force Open", "button_Reset Time", "int_TimeIntervalAsSeconds", "int_ReminderNotificationTime",
        "float_RemainingTime", "info_No Reward Before"}},
      {"ComebackReward", {"string_Interval(Seconds)", "int_Duration(Min)", "bool_Active"}},
      {"NpcLifeSend", {"string_Interval(Seconds)", "bool_Active"}},
      {"Tournament",
       {"button_Check Tournament", "button_Join Tournament", "int_Score", "button_Add Score to Tournament"}},
      {"Notification", {"dropdown_presets", "int_delay", "string_title", "string_body", "dropdown_profile"}},
      {"InboxLife", {"button_Send Life", "button_Ask Life", "info_Send Clan Life"}},
      {"Gift", {"button_Clear Gift Counters"}},
      {"ClanJoinLimit", {"info_DailyJoin", "info_Day"}},
      {"UpdateReward", {"info_Last Reward Recived Version:", "bool_Active", "string_Version"}},
      {"SpecialOffer",
       {"info_Total Payment", "info_Test Group", "info_Active Offer Id", "info_Active Offer No",
        "info_Last Offer Time Passed", "info_Last Payment Time Passed",
        "button_Clear Active Offer & History"}},
      {"SpecialOfferActivate", {"int_SpecialOfferNo"}},
      {"Newspaper", {"int_NewspaperDataId"}},
      {"RateAppShow", {}},
      {"Support", {}},
      {"AutoPlay", {"dropdown_Timescale:", "bool_WithMatch3", "dropdown_Item"}},
      {"Quest", {"int_QuestIdSet", "bool_IncludeQuest", "bool_AutoPlay", "button_Start"}},
      {"AutoPlayPromo", {"bool_MapOnly", "int_QuestId", "dropdown_Item"}},
      {"Intro", {}},
      {"AreaTint", {"button_Darken All", "button_Lighten All", "bool_Area 0", "bool_Area 1"}},
      {"Render", {"bool_EnableAreas"}},
      {"Skin", {"dropdown_Area 0"}},
      {"TableCoin",
       {"info_Current Day:", "info_Daily Max:", "info_Current Daily Collected:", "info_Current On Table:",
        "info_Next Startup Reward:", "button_Reset Daily Collected"}},
      {"Customer",
       {"info_Current:", "info_Max:", "button_Force Spawn CustomerGroup",
        "button_Force Spawn Sitting CustomerGroup", "button_Destroy All Customers"}},
      {"CharacterAnimation", {}},
      {"CameraLimit", {}},
      {"CameraZoom",
       {"info_Current Zoom: ", "button_Restore Defaults", "button_Disable All Limits",
        "button_Disable Zoom Limits", "float_Zoom Limit", "float_Zoom Soft Limit",
        "float_Zoom Out Soft Limit", "float_Zoom Out Limit"}},
      {"SafeArea", {}},  // this edition has no safe-area manager
      {"Cutscene", {"string_CutsceneName", "button_Play Last"}},
      {"Dialog", {"bool_TitleEnable", "string_DialogID"}},
      {"Sounds", {"button_popup_open", "button_popup_close", "button_stars_spent"}},
      {"DiskFill",
       {"int_Block Size KB", "button_Clear Disk Fill", "info_Allocated Block Count",
        "button_Deallocate Block"}},
      {"FpsMonitor", {"bool_Enabled"}},
      {"GarbageCollect",
       {"button_GC Collect", "button_Unload Unused Assets", "button_Unload Unused Asset Bundles"}},
      {"NativeSystemInfo",
       {"info_ApplicationBuildNumber", "info_ApplicationInstallDate", "info_ApplicationUpdateDate",
        "info_DeviceModel", "info_DeviceLocale", "info_OSVersionCode", "info_OSBuildNumber",
        "info_Since Install"}},
      {"SpriteAtlasLoader", {"string_AtlasName", "dropdown_Operation"}},
  };
  for (const auto& [name, keys] : table) {
    SCOPED_TRACE(name);
    Choose(name);
    // Stops here if the choice did not take, since the comparisons below would otherwise look at
    // the widgets of the command before.
    ASSERT_EQ(TextOf("CheatPopup/Detail/Name"), name);
    const std::vector<std::string> shown = Keys(Command(name));
    // The next check copies the first keys.size() entries, so a shorter list has to end the test
    // before it reads past the end.
    ASSERT_GE(shown.size(), keys.size());
    // Only the beginning is compared, because rows made from a catalogue may follow. "Sounds" has
    // 18 keys, of which the table names the first three.
    EXPECT_EQ(std::vector(shown.begin(), shown.begin() + std::ptrdiff_t(keys.size())), keys);
    std::vector<std::string> widgets;
    for (const auto& widget : drive::Require("CheatPopup/Arguments/Content")->Children())
      widgets.push_back(widget->name);
    // Here the whole list counts: one widget for each argument, in the same order, catalogue rows
    // included.
    EXPECT_EQ(widgets, shown);
  }
  EXPECT_EQ(Keys(Command("Sounds")).size(), 18u);
  EXPECT_THAT(Keys(Command("Cutscene")), testing::Contains("button_gamestart"));
  EXPECT_THAT(Keys(Command("Dialog")), testing::Contains("button_gamestart_welcome"));
  // Choosing a command must not throw for any row of the table.
  EXPECT_THAT(TakeLog(engine::LogType::Exception), testing::IsEmpty());
}

// "Restore Defaults" brings back the game's own zoom limits; "Disable Zoom Limits" lifts them.
TEST_F(CheatMenuTest, CameraZoomRestoresTheSettingsAndLiftsTheLimits) {
  Boot();
  OpenMenu();
  const auto camera = engine::Scenes::FindFirst<IsometricCamera>();
  const auto settings = Get<GameConfigurationManager>();
  // Each pair holds the lower limit in x and the upper one in y, the same layout as the camera's
  // own limits.
  const glm::vec2 hard(settings->GetFloatConfiguration("Camera.ZoomLevel.HardMin", 0),
                       settings->GetFloatConfiguration("Camera.ZoomLevel.HardMax", 0));
  const glm::vec2 soft(settings->GetFloatConfiguration("Camera.ZoomLevel.SoftMin", 0),
                       settings->GetFloatConfiguration("Camera.ZoomLevel.SoftMax", 0));
  // Switching the limits off sets them to 0 and 100. Had the settings the same values, restoring
  // them could not be told from doing nothing.
  ASSERT_NE(hard, glm::vec2(0, 100));

  Choose("CameraZoom");
  Tap("button_Disable Zoom Limits/Button");
  EXPECT_EQ(camera->ZoomLimit, glm::vec2(0, 100));
  EXPECT_EQ(camera->ZoomSoftLimit, glm::vec2(0, 100));
  Tap("button_Restore Defaults/Button");
  EXPECT_EQ(camera->ZoomLimit, hard);
  EXPECT_EQ(camera->ZoomSoftLimit, soft);

  // "Zoom Limit" is the lower end alone, so x becomes 2.5 while y keeps the restored upper limit.
  Enter("float_Zoom Limit", "2.5");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(camera->ZoomLimit, glm::vec2(2.5f, hard.y));
  // Empties the argument on the command itself, without its input field. Applying has to refuse a
  // missing number just as it does after a cleared field.
  dynamic_cast<CheatArgumentFloat&>(Command("CameraZoom").argumentDictionary.At("float_Zoom Out Limit"))
      .Value.reset();
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(TextOf("ConfirmationPopup/TitleLabel"), "Cheat Error");
  (void)TakeLog(engine::LogType::Exception);
}

TEST_F(CheatMenuTest, CameraSettingsMeasureTheBoundsAndGiveTheCameraBack) {
  Boot();
  OpenMenu();
  Choose("CameraLimit");
  Tap("CheatPopup/ApplyButton");
  Await("CameraSettingsPopup");
  // The cheat menu has to be gone and the camera set up before the values are read.
  RunFor(1);
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
  const auto camera = engine::Scenes::FindFirst<IsometricCamera>();
  // While the settings are open the camera stands at size 24 with its zoom limits lifted. After
  // the close at the end of the test the size is 4.
  EXPECT_EQ(camera->GetSize(), 24);
  EXPECT_EQ(camera->ZoomLimit, glm::vec2(0, 100));
  EXPECT_EQ(TextOf("CameraSettingsPopup/Panel/CurrentZoom"), "Zoom:24");
  EXPECT_EQ(TextOf("CameraSettingsPopup/Panel/InfoText"), "Sag ust noktayi belirleyiniz.");

  // The upper right corner comes first. The text asks for it, and after this tap it asks for the
  // lower left one.
  Tap("CameraSettingsPopup/Panel/Bounds/HardMax");
  EXPECT_EQ(TextOf("CameraSettingsPopup/Panel/InfoText"), "Sol alt noktayi belirleyiniz.");
  Tap("CameraSettingsPopup/Panel/Bounds/HardMin");
  // The bounds are the ground under the corners when the buttons were pressed; the camera stands between.
  const engine::Vec3 lower = camera->WorldLowerBound, upper = camera->WorldUpperBound;
  // Only the order along x is checked, with the camera strictly between the bounds. Exact bounds
  // would depend on the screen's shape.
  const engine::Vec3 standing = camera->ProjectionVector();
  EXPECT_LT(lower.x, standing.x);
  EXPECT_GT(upper.x, standing.x);
  EXPECT_EQ(lower.y, 0);
  // The soft bounds lie one unit inside the hard ones: a lower x of -10 gives a soft one of -9,
  // and an upper x of 10 gives 9.
  EXPECT_EQ(camera->WorldSoftLowerBound, lower + engine::Vec3(1));
  EXPECT_EQ(camera->WorldSoftUpperBound, upper - engine::Vec3(1));
  EXPECT_EQ(
      TextOf("CameraSettingsPopup/Panel/InfoText"),
      fmt::format(
          "Settings'e girmeniz gereken degerler sunlardir:\nWorldLowerBound.x:{:.2f}\nWorldLowerBound.z:"
          "{:.2f}\nWorldUpperBound.x:{:.2f}\nWorldUpperBound.z:{:.2f}\nEkran goruntusu almayi unutmayin.",
          lower.x, lower.z, upper.x, upper.z));

  // Resetting opens the bounds wide, to -100 and 100. The checks take one hard and one soft bound,
  // since a reset has to reach both kinds.
  Tap("CameraSettingsPopup/Panel/Bounds/ResetMin");
  Tap("CameraSettingsPopup/Panel/Bounds/ResetMax");
  EXPECT_EQ(camera->WorldLowerBound, engine::Vec3(-100));
  EXPECT_EQ(camera->WorldSoftUpperBound, engine::Vec3(100));

  // Its own close is no popup destroyed by mistake.
  std::vector<std::string> errors;
  engine::Lifetime listening;
  // TearDown looks for exceptions and missing assets, not for plain errors, so these need a
  // listener of their own. It starts just before the close and hears nothing from earlier steps.
  engine::Log::Received().Subscribe(listening, [&](const engine::LogMessage& message) {
    if (message.type == engine::LogType::Error) errors.push_back(message.text);
  });
  Tap("CameraSettingsPopup/Panel/CloseButton");
  RunFor(0.5);
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_FALSE(drive::Find("CameraSettingsPopup"));
  EXPECT_EQ(camera->GetSize(), 4);
  // The HUD has to be fully visible again once the settings are closed.
  EXPECT_EQ(engine::Scenes::FindFirst<HudController>()->node->Get<engine::CanvasGroup>()->alpha, 1);
}

// Opening an event changes its definition until the next start; asking for what already holds changes
// nothing.
TEST_F(CheatMenuTest, AWeeklyEventOpensAndClosesForEverybody) {
  Boot();
  OpenMenu();
  const auto events = Get<WeeklyEventManager>();
  // The test works from whatever state the event is in and flips it, so it holds whether the event
  // is running at the start or not.
  const bool wasActive = events->IsEventActive(WeeklyEventType::StreakEvent);
  Choose("StreakEvent");
  Tap("CheatPopup/ApplyButton");
  // The switch was not moved, so nothing was applied and the menu stays open. After a real change,
  // further down, it is closed.
  EXPECT_TRUE(popups->IsOpen<CheatPopup>());

  drive::Require("bool_Active/Toggle")->Get<engine::Toggle>()->SetOn(!wasActive);
  Tap("CheatPopup/ApplyButton");
  RunFor(1);
  EXPECT_EQ(events->IsEventActive(WeeklyEventType::StreakEvent), !wasActive);
  // The event is opened or closed through the level it requires: 0 lets everybody in, and the
  // largest int is a level that nobody reaches.
  EXPECT_EQ(events->GetEventInfo(WeeklyEventType::StreakEvent)->minLevel, wasActive ? INT32_MAX : 0);
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
}

TEST_F(CheatMenuTest, PreferenceOverridesKeepTheirValuesWhenSwitchedOff) {
  Boot();
  OpenMenu();
  Choose("ComebackReward");
  Enter("string_Interval(Seconds)", "90");
  drive::Require("bool_Active/Toggle")->Get<engine::Toggle>()->SetOn(true);
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(engine::Preferences::GetInt("ComebackCheat"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("ComebackCheatInterval"), 90);
  // The duration was not touched, so the 60 stored here is the value its field came with.
  EXPECT_EQ(engine::Preferences::GetInt("ComebackCheatDuration"), 60);

  // Applying has closed the menu. Opened again, the command must fill its fields from the
  // preferences, which the 90 below proves.
  OpenMenu();
  Choose("ComebackReward");
  EXPECT_EQ(H::GetStringArgument(Command("ComebackReward"), "Interval(Seconds)"), "90");
  drive::Require("bool_Active/Toggle")->Get<engine::Toggle>()->SetOn(false);
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(engine::Preferences::GetInt("ComebackCheat"), 0);
  // Switching off clears the flag alone, so the interval is there again for the next time.
  EXPECT_EQ(engine::Preferences::GetInt("ComebackCheatInterval"), 90);

  OpenMenu();
  Choose("NpcLifeSend");
  // The argument is a string, so the field accepts the word and it is the command that has to
  // refuse it.
  Enter("string_Interval(Seconds)", "ten");
  drive::Require("bool_Active/Toggle")->Get<engine::Toggle>()->SetOn(true);
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(TextOf("ConfirmationPopup/TitleLabel"), "Cheat Error");
  // The refusal must come before the switch is stored; a flag of 1 here would mean that half of
  // the change was kept.
  EXPECT_EQ(engine::Preferences::GetInt("NPCInboxLifeCheat"), 0);
  (void)TakeLog(engine::LogType::Exception);
}

// A preset fills the fields and the selector goes back to "Custom"; a bad delay is refused.
TEST_F(CheatMenuTest, ANotificationPresetFillsItsFields) {
  Boot();
  OpenMenu();
  Choose("Notification");
  drive::Require("dropdown_presets/Dropdown")->Get<engine::Dropdown>()->SetValue(6);
  // A few frames let the preset spread to the other fields before they are read.
  RunFor(0.1);
  BaseCheat& notification = Command("Notification");
  EXPECT_EQ(TextOf("dropdown_presets/Dropdown"), "Custom");
  EXPECT_EQ(H::GetStringArgument(notification, "title"), "localnotification.ingame.lifefull.title");
  EXPECT_EQ(H::GetStringArgument(notification, "body"), "localnotification.ingame.lifefull.message");
  EXPECT_EQ(H::GetDropdownArgument(notification, "profile"), "lives");
  // The argument and its widget are checked separately, since a preset that changed only the
  // argument would leave the old profile on the screen.
  EXPECT_EQ(TextOf("dropdown_profile/Dropdown"), "lives");
  EXPECT_EQ(H::GetIntArgument(notification, "delay"), 5);
  Tap("CheatPopup/ApplyButton");
  // No error popup means that the preset's fields, with the delay of 5, were accepted as they are.
  EXPECT_FALSE(popups->IsOpen<ConfirmationPopup>());

  // Zero is a proper number and passes the field, so this reaches the command's own check of the
  // delay.
  Enter("int_delay", "0");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(TextOf("ConfirmationPopup/InformationLabel"), "Parameters is not correct");
  (void)TakeLog(engine::LogType::Exception);
}

TEST_F(CheatMenuTest, DiskFillClearsItsFilesAndFreesReserveBlocks) {
  Boot();
  const auto folder = engine::Profile::PersistentFolder();
  // Each stream is a temporary that closes at the end of its line, so the files are complete
  // before the menu looks for them.
  std::ofstream(folder / "disk_fill_0") << "x";
  // The gap between 0 and 7 matters: clearing that counted up from 0 and stopped at the first
  // missing file would leave this one behind.
  std::ofstream(folder / "disk_fill_7") << "x";
  // A file with another name in the same folder must survive the clearing.
  std::ofstream(folder / "keep_me") << "x";
  OpenMenu();
  Choose("DiskFill");
  Tap("button_Clear Disk Fill/Button");
  EXPECT_FALSE(std::filesystem::exists(folder / "disk_fill_0"));
  EXPECT_FALSE(std::filesystem::exists(folder / "disk_fill_7"));
  EXPECT_TRUE(std::filesystem::exists(folder / "keep_me"));

  const int blocks = DiskUtils::AllocatedBlockCount();
  // Without a reserve block there would be nothing to free, and the count could not go down by
  // one.
  ASSERT_GT(blocks, 0);
  Tap("button_Deallocate Block/Button");
  EXPECT_EQ(DiskUtils::AllocatedBlockCount(), blocks - 1);
  // The info row has to follow at once, without the command being chosen again.
  EXPECT_EQ(TextOf("info_Allocated Block Count/Info"), std::to_string(blocks - 1));
}

// On a released game only staff open the menu, once they are logged in.
TEST_F(CheatMenuTest, OnAReleaseOnlyStaffOpenTheMenu) {
  // Undoes what the fixture's constructor set, and has to come before Boot.
  options.isDevelopment = false;
  Boot();
  // Makes the same taps as OpenMenu but reports whether the menu came, because OpenMenu waits for
  // a popup that must not appear here.
  const auto taps = [&] {
    for (const int cell : {3, 5, 2, 2}) {
      drive::TapScreenCell(cell);
      RunFor(0.2);
    }
    // Gives the menu a full second to open, so that a false result means refused and not merely
    // late.
    RunFor(1);
    return popups->IsOpen<CheatPopup>();
  };
  EXPECT_FALSE(taps());
  EXPECT_FALSE(drive::Find("SkipIntroButton"));

  // The player's own id goes on the staff list, and it can be asked for only once the game has
  // run. The doubled braces are how the format string writes single ones.
  options.backend.overrides =
      fmt::format(R"({{"staff":["{}"]}})", Get<NimbCore::NimbManager>()->GetNimbAppUID());
  // The new options take effect at a launch, so the running game has to end first; the next one
  // starts on the same profile.
  Quit();
  Boot();
  EXPECT_TRUE(Get<CheatManager>()->CanCheat());
  EXPECT_TRUE(taps());
}

TEST_F(CheatMenuTest, TheFrameRateMonitorComesAndGoesWithItsSwitch) {
  Boot();
  OpenMenu();
  Choose("FpsMonitor");
  // The monitor must not be there yet, or finding it later would prove nothing.
  ASSERT_TRUE(drive::Find("FpsMonitor") == nullptr);
  drive::Require("bool_Enabled/Toggle")->Get<engine::Toggle>()->SetOn(true);
  Tap("CheatPopup/ApplyButton");
  RunFor(1);
  const auto monitor = engine::Scenes::FindFirst<FpsMonitor>();
  ASSERT_TRUE(monitor);
  EXPECT_EQ(monitor->GoodThreshold(), 30);
  EXPECT_EQ(monitor->CautionThreshold(), 25);
  EXPECT_THAT(TextOf("FpsMonitor/Rate"), testing::EndsWith(" FPS"));

  // Applying again with the switch still on must leave the monitor in place, so the command
  // follows the switch and does not simply toggle.
  Tap("CheatPopup/ApplyButton");
  EXPECT_TRUE(engine::Scenes::FindFirst<FpsMonitor>());
  drive::Require("bool_Enabled/Toggle")->Get<engine::Toggle>()->SetOn(false);
  Tap("CheatPopup/ApplyButton");
  EXPECT_FALSE(engine::Scenes::FindFirst<FpsMonitor>());
}

TEST_F(CheatMenuTest, SpriteAtlasOperationsSayWhatHappened) {
  Boot();
  OpenMenu();
  Choose("SpriteAtlasLoader");
  // Runs one operation by its place in the dropdown, 0 to load, 1 to unload and 2 to check, and
  // returns the popup's title and text as one string. It closes the popup before it returns, so
  // the next run finds the menu free again.
  const auto run = [&](int operation) {
    drive::Require("dropdown_Operation/Dropdown")->Get<engine::Dropdown>()->SetValue(operation);
    Tap("CheatPopup/ApplyButton");
    RunFor(1);
    const std::string said =
        TextOf("ConfirmationPopup/TitleLabel") + ": " + TextOf("ConfirmationPopup/InformationLabel");
    Tap("ConfirmationPopup/OneButtonModeAccept");
    return said;
  };
  // The order of the runs matters, as each one builds on the state that the last has left. The
  // final unload fails because the atlas is already gone.
  EXPECT_EQ(run(0), "Atlas Load: Loaded");
  EXPECT_EQ(run(2), "Atlas Check: Loaded");
  EXPECT_EQ(run(1), "Atlas Unload: Unloaded");
  EXPECT_EQ(run(2), "Atlas Check: Not Loaded");
  EXPECT_EQ(run(1), "Atlas Unload: Failed");
}

TEST_F(CheatMenuTest, ASkinChoiceUnlocksAndSelectsItOnEveryItemOfTheArea) {
  Boot();
  OpenMenu();
  Choose("Skin");
  drive::Require("dropdown_Area 0/Dropdown")->Get<engine::Dropdown>()->SetValue(2);
  // The ids are collected before the command is applied, because the item manager is reached
  // through the menu's container and applying closes the menu.
  std::vector<int> ids;
  const auto items = drive::Require("CheatPopup")->GetContainer()->Resolve<ItemDataManager>();
  for (const ItemData& item : items->GetAllItems())
    if (item.skinnable && item.areaNo == 0) ids.push_back(item.id);
  // With no item to look at, the loop below would pass without checking anything.
  ASSERT_FALSE(ids.empty());
  Tap("CheatPopup/ApplyButton");
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
  const auto skins = Get<SkinInfoManager>();
  for (const int id : ids) {
    // Both are needed: the skin must be unlocked for the player and also be the one selected. The
    // id is printed so that a failure names the item.
    EXPECT_TRUE(skins->IsSkinUnlocked(id, 2)) << id;
    EXPECT_EQ(skins->GetSelectedSkin(id), 2) << id;
  }
  // Waits for the reload that the change of skins has started.
  EXPECT_TRUE(RunUntil([&] { return !Get<LoadingManager>()->IsLoading(); }));
}

TEST_F(CheatMenuTest, TheAnimationViewerPlaysACharacterAndTakesItAwayOnExit) {
  Boot();
  OpenMenu();
  Choose("CharacterAnimation");
  Tap("CheatPopup/ApplyButton");
  Await("CheatAnimationUI");
  // The caption serves as the key by which the character manager is asked below, so it must not be
  // empty.
  const std::string character = TextOf("CheatAnimationUI/CharacterDropdown/Caption");
  ASSERT_FALSE(character.empty());
  Tap("CheatAnimationUI/PlayButton");
  RunFor(1);
  // The manager comes from the viewer's own container and is fetched while the viewer is open. The
  // reference is used once more after the viewer has gone.
  const auto characters = drive::Require("CheatAnimationUI")->GetContainer()->Resolve<CharacterManager>();
  EXPECT_TRUE(characters->GetCharacter(character));
  Tap("CheatAnimationUI/ExitButton");
  RunFor(0.5);
  EXPECT_FALSE(drive::Find("CheatAnimationUI"));
  // The character belongs to the viewer's visit and must not stay behind in the café.
  EXPECT_FALSE(characters->GetCharacter(character));
  EXPECT_THAT(TakeLog(engine::LogType::Exception), testing::IsEmpty());
}

TEST_F(CheatMenuTest, TheIntroShowsOverTheCafe) {
  Boot();
  OpenMenu();
  Choose("Intro");
  Tap("CheatPopup/ApplyButton");
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
  EXPECT_TRUE(popups->IsOpen<IntroPopup>());
  // Nothing is tapped here, so the intro has to end on its own within six seconds.
  RunFor(6);
  EXPECT_FALSE(popups->IsOpen<IntroPopup>());
}

// A newspaper without rewards gets 500 coins in its definition; one that has rewards keeps them.
TEST_F(CheatMenuTest, ANewspaperReachesTheMailboxWithCoinsWhenItHasNoOtherReward) {
  Boot();
  OpenMenu();
  const auto newspapers = Get<NewspaperManager>();
  ASSERT_TRUE(newspapers->GetNewspaperData(4));
  // Newspaper 4 must come without rewards, or the test would not reach the case in which coins are
  // added.
  ASSERT_TRUE(newspapers->GetNewspaperData(4)->Rewards.empty());
  const std::size_t before = newspapers->MailboxNewspapers.size();
  Choose("Newspaper");
  Enter("int_NewspaperDataId", "4");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(newspapers->MailboxNewspapers.size(), before + 1);
  // The data is asked for again, since the coins are written to the definition itself.
  const auto& rewards = newspapers->GetNewspaperData(4)->Rewards;
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_EQ(rewards[0], ExchangeData::Of(ScoreType::Coin, 500));
  // By now the newspaper has a reward, the coins from the first time, so the second run must not
  // add another 500 and the list stays at one entry.
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(newspapers->GetNewspaperData(4)->Rewards.size(), 1u);

  // An id without a definition is refused with a message that repeats the number.
  Enter("int_NewspaperDataId", "999");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(TextOf("ConfirmationPopup/InformationLabel"), "There is no newspaper 999");
  (void)TakeLog(engine::LogType::Exception);
}

TEST_F(CheatMenuTest, TheStreakEventAlwaysRefreshesItsMeter) {
  Boot();
  OpenMenu();
  int refreshes = 0;
  // Declared after the counter that the handler writes to, so it is destroyed before it.
  const engine::Lifetime listening;
  Signals()->Subscribe<StreakPlayRefreshSignal>(listening,
                                                [&](const StreakPlayRefreshSignal&) { ++refreshes; });
  Choose("StreakEvent");
  Tap("CheatPopup/ApplyButton");
  // The switch was not moved and the menu stays open, yet the signal has to be sent, and sent once
  // only.
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(popups->IsOpen<CheatPopup>());
}

TEST_F(CheatMenuTest, AnUpdateVersionIsStoredNormalisedAndABadOneRefused) {
  Boot();
  OpenMenu();
  Choose("UpdateReward");
  // Until a version is stored, the field offers the one the game itself has.
  EXPECT_EQ(TextOf("string_Version/Input/Label"), std::string(engine::Application::Version()));
  drive::Require("bool_Active/Toggle")->Get<engine::Toggle>()->SetOn(true);
  Enter("string_Version", "2.07");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(engine::Preferences::GetInt("UpdateCheat"), 1);
  // The expected text comes from the same parser, so the check is that the version was stored in
  // its normal form, whatever that form is for "2.07".
  EXPECT_EQ(engine::Preferences::GetString("UpdateCheatVersion"), engine::Version::Parse("2.07").ToString());

  // A word cannot be read as a version, so the command fails and shows its error.
  Enter("string_Version", "two");
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(TextOf("ConfirmationPopup/TitleLabel"), "Cheat Error");
  (void)TakeLog(engine::LogType::Exception);
}

TEST_F(CheatMenuTest, AnOfferNumberWithoutAnOfferOnlyEndsTheRunningOne) {
  Boot();
  OpenMenu();
  const auto offers = Get<SpecialOfferManager>();
  ASSERT_FALSE(offers->Offers().empty());
  // This is a copy, so its number can still be used after the commands have changed the manager's
  // offers.
  const SpecialOffer first = offers->Offers().front();
  Choose("SpecialOfferActivate");
  Enter("int_SpecialOfferNo", std::to_string(first.OfferNo));
  Tap("CheatPopup/ApplyButton");
  // The offer must really be running here; otherwise the check after the unknown number would hold
  // from the start.
  ASSERT_TRUE(offers->HaveActiveOffer());
  EXPECT_EQ(offers->GetActiveSpecialOffer()->OfferNo, first.OfferNo);

  // No offer has this number. The running one is ended all the same, and none takes its place.
  Enter("int_SpecialOfferNo", "987654");
  Tap("CheatPopup/ApplyButton");
  EXPECT_FALSE(offers->HaveActiveOffer());

  Choose("SpecialOffer");
  // With no active offer the info row shows a dash.
  EXPECT_EQ(TextOf("info_Active Offer Id/Info"), "-");
}

// A number plays the cutscene of that id, a name the one of that name; the last one typed is kept.
TEST_F(CheatMenuTest, CutscenesPlayByIdOrByName) {
  // The backend reads its overrides at launch, so they are set before Boot.
  options.backend.overrides = R"({"starterSections":{"Common":{"l":3}}})";
  Boot();
  const auto cutscenes = engine::Scenes::FindFirst<CutsceneManager>();
  // Both entries lead to the same cutscene, "gamestart", once by its id and once by its name.
  for (const std::string name : {"1", "gamestart"}) {
    SCOPED_TRACE(name);
    OpenMenu();
    Choose("Cutscene");
    Enter("string_CutsceneName", name);
    Tap("CheatPopup/ApplyButton");
    EXPECT_FALSE(popups->IsOpen<CheatPopup>());
    ASSERT_TRUE(cutscenes->IsAnyCutsceneRunning());
    EXPECT_EQ(cutscenes->CurrentCutscene()->CutsceneName, "gamestart");
    // What was typed is stored as it stands, so the first pass keeps "1" and not the name of the
    // cutscene it found.
    EXPECT_EQ(engine::Preferences::GetString("CheatCutsceneKey"), name);
    // The cutscene's dialogs are worked through here, because the next pass opens the menu again.
    ReadDialogs();
  }
}

TEST_F(CheatMenuTest, ADialogStartsFromItsButtonWithItsIdAsTitle) {
  options.backend.overrides = R"({"starterSections":{"Common":{"l":3}}})";
  Boot();
  OpenMenu();
  Choose("Dialog");
  drive::Require("bool_TitleEnable/Toggle")->Get<engine::Toggle>()->SetOn(true);
  // The callback is called on the command itself, so it makes no difference whether the button's
  // row is scrolled into view.
  dynamic_cast<CheatArgumentButton&>(Command("Dialog").argumentDictionary.At("button_gamestart_welcome"))
      .Callback();
  RunFor(1);
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
  EXPECT_TRUE(DialogDebugTitle::Active);
  ASSERT_TRUE(DialogWindow::Instance);
  EXPECT_TRUE(DialogWindow::Instance->IsShown());
  // The flag is static and would still be set for the tests that follow.
  DialogDebugTitle::Active = false;
  ReadDialogs();
}

// Without levels the bot gets the top level and stars to pay every task, at the chosen speed.
TEST_F(CheatMenuTest, TheBotStartsAtTheChosenSpeedWithStarsForTheTasks) {
  Boot();
  OpenMenu();
  // As with the coins above, the stars are read first and only the gain of 10000 is checked.
  const int stars = Get<InventoryManager>()->GetValue(ScoreType::Star);
  Choose("AutoPlay");
  // The second entry of the dropdown is half speed, which the check of 0.5 below confirms.
  drive::Require("dropdown_Timescale:/Dropdown")->Get<engine::Dropdown>()->SetValue(1);
  drive::Require("dropdown_Item/Dropdown")->Get<engine::Dropdown>()->SetValue(2);
  Tap("CheatPopup/ApplyButton");
  EXPECT_EQ(engine::Time::Scale(), 0.5f);
  EXPECT_FALSE(popups->IsOpen<CheatPopup>());
  EXPECT_EQ(AutoPlayer::ItemIndex, 2);
  // The switch for playing the levels was left as it was, so the bot runs without them. That is
  // why the level has to jump to the configured top one.
  EXPECT_FALSE(AutoPlayer::RunWithMatch3);
  EXPECT_EQ(Get<MockScoreManager>()->GetLevel(),
            Get<GameConfigurationManager>()->GetIntConfiguration("MaxLevel", 100));
  EXPECT_EQ(Get<InventoryManager>()->GetValue(ScoreType::Star), stars + 10000);
  EXPECT_TRUE(engine::Scenes::FindFirst<AutoPlayer>(true)->IsWorking());
  // The bot would go on playing through the shutdown. Speed and item index are kept outside the
  // fixture, so they are put back by hand as well.
  engine::Scenes::FindFirst<AutoPlayer>(true)->Stop();
  engine::Time::SetScale(1);
  AutoPlayer::ItemIndex = 0;
}

TEST_F(CheatMenuTest, AQuestJumpToAnUnknownQuestDoesNothing) {
  Boot();
  OpenMenu();
  // The level is read beforehand because a jump to a known quest could change it, and here it must
  // stay.
  const int level = Get<MockScoreManager>()->GetLevel();
  Choose("Quest");
  Enter("int_QuestIdSet", "987654");
  Tap("CheatPopup/ApplyButton");
  // The number is stored even though no quest has it. The refusal shows in the rest: the menu
  // stays open, the level is the same and no quest cheat is active.
  EXPECT_EQ(engine::Preferences::GetInt("CheatQuestKey"), 987654);
  EXPECT_TRUE(popups->IsOpen<CheatPopup>());
  EXPECT_EQ(Get<MockScoreManager>()->GetLevel(), level);
  EXPECT_FALSE(engine::Scenes::FindFirst<ExtendedQuestManager>()->QuestCheatActive);
}

}  // namespace
