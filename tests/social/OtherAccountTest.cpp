/*
 * Covers what happens when a vendor login leads to another account: which choice the player is
 * offered, how it is confirmed and reported, and how a merge ends. The first tests hand the vendor
 * controller a client of a scripted account, which answers first with its data and then with its
 * identities. The middle ones open the selection popup directly and watch its callbacks. The last
 * one creates a real second account on the local backend and goes through the whole connection.
 */
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/client/NimbCoreClient.h"
#include "core/popups/ConfirmationPopup.h"
#include "engine/net/Http.h"
#include "engine/ui/Ui.h"
#include "host/FacebookSdk.h"
#include "social/SocialApiManager.h"
#include "social/vendors/UserSelectionPopup.h"
#include "social/vendors/VendorController.h"
#include "tests/session/SessionTest.h"
#include "tests/support/ScriptedServer.h"

namespace quimbrell {
namespace {

// Adds a second player to the session's fixture, made by requests alone, without a second game
// running.
class OtherAccountTest : public SessionTest {
 protected:
  // Gives an empty string when an answer does not come or the profile cannot be added, so the
  // caller has to check it before use.
  std::string AnotherPlayerWithFacebook();
};

// Switching to an account whose anonymous identity cannot be found would restart the game as nobody.
TEST_F(OtherAccountTest, AnAccountWithoutItsAnonymousIdentityIsNotOffered) {
  Boot();
  ScriptedServer other;
  // The client points at the scripted server and gets its id by hand, so no login uses up one of
  // the answers.
  auto client = std::make_shared<NimbCore::NimbCoreClient>(
      NimbCore::NimbConfig{.endPoint = other.Url(), .payment = other.Url(), .appId = "quimbrell"}, "device");
  client->appuid = "8.quimbrell";
  // The order matters: the data is asked for first, the identities second. The only identity
  // listed is 5.fb, so no anonymous one can be found.
  other.Give({.body = R"({"status":"success","data":{"Common":{"l":9},"Inventory":{}}})"});
  other.Give({.body = R"({"status":"success","data":{"apps":[{"appuid":"8.quimbrell"}],
                                                    "vendors":[{"vuid":"5.fb","appuids":["8.quimbrell"]}]}})"});
  // Recording starts after the boot, so the error found below comes from the switch.
  logs.emplace();
  Get<VendorController>()->OnUserSwitch(client);
  RunFor(2);
  EXPECT_FALSE(Shows("UserSelectionPopup"));
  EXPECT_THAT(logs->Messages(DevLogLevel::ERROR), testing::Contains("remove anon is missing"));
  // Both answers were fetched, so the account was turned down for its identities and not for a
  // failed request.
  EXPECT_EQ(other.Requests().size(), 2u);
}

// Which choice a merge offers follows both accounts' identities.
TEST_F(OtherAccountTest, AMergeOffersASwitchOnAConflictAndOnlyLocalDataWhenBothHoldSeveralIdentities) {
  Boot();
  // The identities on this device, those of the other account, and the choice that must follow
  // from them.
  struct Case {
    std::vector<std::string> local, other;
    SelectionPopUpTypes offered;
  };
  // A device with just its anonymous identity can merge. Two different Facebook profiles, 5 and 9,
  // conflict and leave only a switch. With the same profile on both sides, or different vendors,
  // only the local merge is offered.
  const std::vector<Case> cases = {
      {{"d1.anon"}, {"d2.anon", "9.fb"}, SelectionPopUpTypes::Merge},
      {{"d1.anon", "5.fb"}, {"d2.anon", "9.fb"}, SelectionPopUpTypes::Switch},
      {{"d1.anon", "5.fb"}, {"d2.anon", "5.fb"}, SelectionPopUpTypes::OnlyLocalMerge},
      {{"d1.anon", "5.fb"}, {"d2.anon", "7.ggs"}, SelectionPopUpTypes::OnlyLocalMerge},
  };
  for (const Case& each : cases) {
    const auto vendors = [](const std::vector<std::string>& ids) {
      std::vector<Core::Model::UserVendor> list;
      for (const std::string& id : ids) list.push_back({.vuid = id});
      return list;
    };
    // Replaces the identities of the running player, so the cases need no new boot.
    Get<NimbCore::NimbManager>()->SetUserDetail({.vendors = vendors(each.local)});
    ScriptedServer other;
    auto client = std::make_shared<NimbCore::NimbCoreClient>(
        NimbCore::NimbConfig{.endPoint = other.Url(), .payment = other.Url(), .appId = "quimbrell"},
        "device");
    client->appuid = "8.quimbrell";
    other.Give({.body = R"({"status":"success","data":{"Common":{"l":9},"Inventory":{}}})"});
    // The inner braces make apps a list of one object; vendors starts as an explicit empty list,
    // filled with one entry for each identity.
    engine::Json detail = {{"apps", {{{"appuid", "8.quimbrell"}}}}, {"vendors", engine::Json::array()}};
    for (const std::string& id : each.other)
      detail["vendors"].push_back({{"vuid", id}, {"appuids", {"8.quimbrell"}}});
    other.Give({.body = engine::PrintJson({{"status", "success"}, {"data", detail}})});
    Get<VendorController>()->OnUserMerge(client);
    RunFor(2);
    ASSERT_TRUE(Shows("UserSelectionPopup")) << engine::EnumName(each.offered);
    const auto popup = drive::Require("UserSelectionPopup")->Get<UserSelectionPopup>();
    EXPECT_EQ(popup->Data.As<UserSelectionPopupData>()->type, each.offered);
    // Closed before the next case, whose check would otherwise be met by this popup.
    popup->Close();
    RunFor(1);
  }
}

// The choice of data asks for a confirmation that names what is kept, and reports the choice once, before
// the choice of data closes. A declined confirmation leaves it open.
TEST_F(OtherAccountTest, TheChoiceOfDataIsConfirmedByItsTypeAndReportedOnceBeforeItCloses) {
  Boot();
  // One choice: the popup's type, the side chosen, the part of the text keys that names the
  // outcome, and whether the confirmation has a decline button.
  struct Case {
    SelectionPopUpTypes type;
    bool local;
    std::string stem;
    bool declinable;
  };
  // Keeping the device's data in a switch is the one choice that cannot be declined. Taking the
  // remote data in a local-only merge uses the switch's texts, since this device's data is then
  // not merged but left.
  const std::vector<Case> cases = {
      {SelectionPopUpTypes::Switch, true, "switch.choose.device", false},
      {SelectionPopUpTypes::Switch, false, "switch.choose.remote", true},
      {SelectionPopUpTypes::Merge, true, "merge.choose.device", true},
      {SelectionPopUpTypes::Merge, false, "merge.choose.remote", true},
      {SelectionPopUpTypes::OnlyLocalMerge, true, "merge.choose.device", true},
      {SelectionPopUpTypes::OnlyLocalMerge, false, "switch.choose.remote", true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(engine::EnumName(each.type) + (each.local ? " device" : " remote"));
    std::vector<bool> reported;
    // Set by the callback to whether the popup was still open at that moment; it stays false if
    // nothing is reported.
    bool openWhenReported = false;
    int cancelled = 0;
    engine::Ref<UserSelectionPopup> popup;
    Get<IVendorHandler>()->ShowSelectionPopUp(
        VendorType::fb, {}, {}, each.type,
        [&](bool isLocal) {
          // Collects each report in a list, so a second one would show in the comparison below,
          // where a plain bool would hide it.
          reported.push_back(isLocal);
          openWhenReported = popup && !popup->IsClosing();
        },
        [&] { ++cancelled; });
    AwaitOpen("UserSelectionPopup");
    popup = drive::Require("UserSelectionPopup")->Get<UserSelectionPopup>();
    const auto choose = drive::Require("UserSelectionPopup/ChooseButton")->Get<engine::Button>();
    // Nothing is selected at first, and the button must stay off until a side is.
    EXPECT_FALSE(choose->IsInteractable());
    Tap(each.local ? "UserSelectionPopup/LocalToggle" : "UserSelectionPopup/RemoteToggle");
    ASSERT_TRUE(choose->IsInteractable());

    Tap("UserSelectionPopup/ChooseButton");
    const auto confirmation = drive::Require("ConfirmationPopup")->Get<ConfirmationPopup>();
    const auto* asked = confirmation->Data.As<ConfirmationPopupData>();
    EXPECT_EQ(asked->Title, "ui.popup.confirmation.vendor.connection." + each.stem + ".title");
    EXPECT_EQ(asked->Message, "ui.popup.confirmation.vendor.connection." + each.stem + ".definition");
    EXPECT_EQ(!asked->DeclineText.empty(), each.declinable);
    // After a decline the selected side is still set, so the button works again without another
    // tap on the toggle.
    if (each.declinable) {
      Tap("ConfirmationPopup/TwoButtonModeDecline");
      EXPECT_TRUE(reported.empty());
      ASSERT_TRUE(Shows("UserSelectionPopup"));
      EXPECT_TRUE(choose->IsInteractable());
      Tap("UserSelectionPopup/ChooseButton");
    }
    Tap(each.declinable ? "ConfirmationPopup/TwoButtonModeAccept" : "ConfirmationPopup/OneButtonModeAccept");
    // Checks the value and the count together: exactly one report, of the side that was tapped.
    EXPECT_EQ(reported, std::vector<bool>{each.local});
    EXPECT_TRUE(openWhenReported);
    EXPECT_EQ(cancelled, 0);
    // The popup may be gone already or still be closing; both are fine, as long as it does not
    // stay open.
    EXPECT_TRUE(!popup || popup->IsClosing());
    AwaitGone("UserSelectionPopup");
  }
}

// The back key leaves the choice of data without a choice: neither this device's data nor the other's is
// reported, nor a cancel.
TEST_F(OtherAccountTest, TheBackKeyClosesTheChoiceOfDataAndReportsNothing) {
  Boot();
  int answers = 0;
  // Both callbacks raise the same counter, so zero at the end rules out a choice as well as a
  // cancel.
  Get<IVendorHandler>()->ShowSelectionPopUp(
      VendorType::fb, {}, {}, SelectionPopUpTypes::Merge, [&](bool) { ++answers; }, [&] { ++answers; });
  AwaitOpen("UserSelectionPopup");
  // A side is selected first, so the test also shows that the back key does not take a pending
  // selection as the answer.
  Tap("UserSelectionPopup/LocalToggle");
  drive::Strike(engine::Key::Escape);
  AwaitGone("UserSelectionPopup");
  RunFor(1);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(Shows("ConfirmationPopup"));
}

// The account of another device, whose player has connected Facebook there with their own profile; gives
// that profile's number, which the stand-in's chooser shows by its last four digits.
std::string OtherAccountTest::AnotherPlayerWithFacebook() {
  // The running game's own configuration puts the second account on the same backend, where the
  // two can conflict.
  const NimbCore::NimbConfig& config = Get<NimbCore::NimbManager>()->Client().config;
  // All three requests below are tied to this lifetime, which ends with the function, as do the
  // locals that their callbacks write to.
  const engine::Lifetime asking;
  auto other = std::make_shared<NimbCore::NimbCoreClient>(config, "another device");
  std::optional<std::string> id;
  const Core::Model::UserRequest login{.uvid = "another device", .session = "header"};
  other->usersApi.LoginOrRegister(login, asking, [&](const Core::Model::UserCreateResponse& answer) {
    // Later requests of this client carry the new session and so act for the other player.
    other->client->AddDefaultHeader("X-Session", answer.session.value_or(""));
    id = answer.user_id.value_or("");
  });
  if (!RunUntil([&] { return id.has_value(); })) return "";
  // The part before the dot, so 123456.app gives 123456. Taken from the new account's own id, it
  // serves as a profile number of its own.
  const std::string number = id->substr(0, id->find('.'));

  std::optional<std::string> token;
  engine::HttpRequest signIn{.url = host::FacebookSdk::Get().standInUrl + "/fb/login",
                             .method = engine::HttpMethod::Post};
  signIn.headers.Add("Content-Type", "application/json");
  signIn.body = engine::PrintJson({{"id", number}, {"permissions", {"public_profile", "user_friends"}}});
  engine::Http::Send(std::move(signIn), asking, [&](const engine::HttpResponse& answer) {
    token = engine::ParseJson(answer.body).at("data").at("access_token").get<std::string>();
  });
  if (!RunUntil([&] { return token.has_value(); })) return "";

  std::optional<std::string> action;
  other->usersApi.AddMoveVendorAsync(
      Core::Model::UserRequest{.uvid = number + ".fb", .token = *token}, config.appId, *id,
      {asking,
       [&](const Core::Model::AddMoveVendorResponse& answer) { action = answer.action.value_or(""); }});
  // Only the action add means that the profile was free and now belongs to the other account; any
  // other answer would spoil the conflict that the test needs.
  if (!RunUntil([&] { return action.has_value(); }) || *action != "add") return "";
  return number;
}

// Keeping this device's game when its Facebook profile belongs to another account merges that account into
// this one: the identity is this account's from then on, the device's coins stay as they were, and the
// connection ends there, with no second choice.
TEST_F(OtherAccountTest, KeepingThisDevicesGameMergesTheOtherAccountIntoIt) {
  Boot();
  const std::string number = AnotherPlayerWithFacebook();
  ASSERT_FALSE(number.empty());
  int completions = 0;
  Get<VendorController>()->StartVendorConnection(VendorType::fb, false, [&] { ++completions; });
  // The chooser labels a profile by its last four digits, 3456 for 123456, so the number needs at
  // least four.
  Tap("Profile_Player_" + number.substr(number.size() - 4) + "/ChooseButton");
  AwaitOpen("UserSelectionPopup");
  // This device has no Facebook identity yet and the other account has one, which is the case for
  // a merge and not for a switch.
  EXPECT_EQ(drive::Require("UserSelectionPopup")
                ->Get<UserSelectionPopup>()
                ->Data.As<UserSelectionPopupData>()
                ->type,
            SelectionPopUpTypes::Merge);
  Tap("UserSelectionPopup/LocalToggle");
  Tap("UserSelectionPopup/ChooseButton");
  Tap("ConfirmationPopup/TwoButtonModeAccept");

  // The whole merge has to finish within this wait; on failure the message tells whether the game
  // was stuck at a second choice.
  ASSERT_TRUE(RunUntil([&] { return completions > 0; }, 60))
      << (Shows("UserSelectionPopup") ? "asked again" : "");
  // Waited for separately, because the new identity may be known only after the completion was
  // reported.
  EXPECT_TRUE(
      RunUntil([&] { return Get<SocialApiManager>()->getvendorId(VendorType::fb) == number + ".fb"; }));
  // Leaves time for a second completion or a late popup to appear before the checks that there is
  // none.
  RunFor(2);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Shows("UserSelectionPopup"));
  EXPECT_FALSE(Shows("ConnectionFailPopup"));
  EXPECT_FALSE(Shows("LoadingPanel"));
  // The count of this device before the merge: coins of the other account are neither added nor
  // put in its place.
  EXPECT_EQ(Held(ScoreType::Coin), 1000);
  EXPECT_TRUE(Get<SocialApiManager>()->getSocialApi(VendorType::fb)->IsActive());
}

}  // namespace
}  // namespace quimbrell
