#include <atomic>
#include <thread>

#include "backend/api/model/AccountRecords.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/services/UserHelper.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "engine/net/Http.h"
#include "engine/storage/File.h"
#include "social/vendors/VendorController.h"
#include "tests/session/SessionTest.h"

namespace quimbrell {
namespace {

// What the embedded backend refuses once it has linked the identity.
struct Refusal {
  std::string name;
  std::function<bool(const std::string& request)> refuses;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.name; }

// A first Facebook connection, on a backend that may fail after it has taken the identity.
class VendorConnectionTest : public SessionTest, public testing::WithParamInterface<Refusal> {
 protected:
  VendorConnectionTest() {
    options.backend.onRequest = [this](const std::string& line) {
      if (isLinked && GetParam().refuses(line)) throw std::runtime_error("out of order");
      if (line.starts_with("PUT ") && line.ends_with("/vendorusers")) isLinked = true;
    };
  }

  // Signs in with the player's own profile, as the stand-in's chooser names it, and waits for the end.
  void Connect() {
    const int before = completions;
    isLinked = false;
    Get<VendorController>()->StartVendorConnection(VendorType::fb, false, [this] { ++completions; });
    const std::string id = Get<NimbCore::NimbManager>()->GetNimbAppUID();
    const std::string number = id.substr(0, id.find('.'));
    Tap("Profile_Player_" + number.substr(number.size() - 4) + "/ChooseButton");
    ASSERT_TRUE(RunUntil([&] { return completions > before; }, 300));
    RunFor(2);
    EXPECT_EQ(completions, before + 1);
    EXPECT_FALSE(Shows("LoadingPanel"));
    EXPECT_FALSE(Shows("ConnectionFailPopup"));
  }

  std::atomic<bool> isLinked = false;
  int completions = 0;
};

// Once the backend has taken the identity, the connection goes on to its end whatever fails after: the panel
// goes, the first-connect reward is paid, and connecting that identity again pays nothing more.
TEST_P(VendorConnectionTest, AConnectionThatTheBackendTookEndsAndPaysOnce) {
  Boot();
  Connect();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
  Get<SocialApiManager>()->getSocialApi(VendorType::fb)->LogOut();
  Connect();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
}

INSTANTIATE_TEST_SUITE_P(Refusing, VendorConnectionTest,
                         testing::Values(Refusal{"Nothing", [](const std::string&) { return false; }},
                                         Refusal{"TheDetails",
                                                 [](const std::string& line) {
                                                   return line == "POST /apps/details";
                                                 }},
                                         Refusal{"Everything", [](const std::string&) { return true; }}),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A first Facebook connection whose answer does not reach the game, or whose end the game does not live to
// see.
class VendorLinkTest : public SessionTest {
 public:
  VendorLinkTest() {
    options.backend.onRequest = [this](const std::string& line) {
      if (!line.starts_with("PUT ") || !line.ends_with("/vendorusers")) return;
      ++links;
      // The backend takes the link after the game has stopped waiting for its answer.
      if (lostAnswers > 0) {
        --lostAnswers;
        std::this_thread::sleep_for(std::chrono::duration<double>(2 * answerTimeout));
      }
    };
  }

  // Signs in with the player's own profile, as the stand-in's chooser names it; the link follows at once.
  void StartConnection() {
    Get<VendorController>()->StartVendorConnection(VendorType::fb, false, [this] { ++completions; });
    const std::string id = Get<NimbCore::NimbManager>()->GetNimbAppUID();
    const std::string number = id.substr(0, id.find('.'));
    const std::string profile = "Profile_Player_" + number.substr(number.size() - 4) + "/ChooseButton";
    ASSERT_TRUE(RunUntil([&] { return drive::CanTap(profile); }));
    drive::Tap(profile);
  }

  void Connect() {
    const int before = completions;
    StartConnection();
    ASSERT_TRUE(RunUntil([&] { return completions > before; }, 300));
    RunFor(2);
    EXPECT_FALSE(Shows("ConnectionFailPopup"));
  }

  void Reconnect() {
    Get<SocialApiManager>()->getSocialApi(VendorType::fb)->LogOut();
    Connect();
  }

  // What was handed to the disk before the kill reaches it, as it does when the process dies.
  void KillAndBoot() {
    engine::File::AwaitWrites();
    Kill();
    Boot();
  }

  bool IsUnanswered() {
    return !Get<DataManager>()->GetData<NimbAppInfoData>()->UnansweredVendorLinks.empty();
  }

  // Asks the backend itself, not the details that the game keeps.
  bool BackendHoldsTheLink() {
    const engine::Lifetime asking;
    std::optional<bool> holds;
    Get<NimbCore::NimbManager>()->GetUserHelper().getUserDetails(
        {asking, [&](const Core::Model::UserDetail& detail) {
           holds = std::ranges::any_of(detail.vendors.value_or(std::vector<Core::Model::UserVendor>()),
                                       [](const auto& vendor) { return vendor.vuid->ends_with(".fb"); });
         }});
    return RunUntil([&] { return holds.has_value(); }) && *holds;
  }

  using SessionTest::RunUntil;
  using SessionTest::Tap;

  static constexpr double answerTimeout = 0.4;
  std::atomic<int> links = 0;
  std::atomic<int> lostAnswers = 0;
  int completions = 0;
};

// How the answer to the link is lost.
struct Loss {
  std::string name;
  std::function<void(VendorLinkTest&)> lose;
};

void PrintTo(const Loss& loss, std::ostream* out) { *out << loss.name; }

class LostLinkTest : public VendorLinkTest, public testing::WithParamInterface<Loss> {};

// The backend took the link but its answer never came: the attempt fails, and the next connection of that
// identity, which the backend answers as already linked, pays the reward, once.
TEST_P(LostLinkTest, TheRewardOfALinkWhoseAnswerWasLostIsPaidOnceWithTheNextConnection) {
  Boot();
  engine::Http::SetTimeout(answerTimeout);
  GetParam().lose(*this);
  engine::Http::SetTimeout(2);
  EXPECT_EQ(Held(ScoreType::Coin), 1000);
  EXPECT_TRUE(IsUnanswered());
  EXPECT_TRUE(BackendHoldsTheLink());

  Connect();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
  EXPECT_FALSE(IsUnanswered());
  KillAndBoot();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
  Reconnect();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
}

INSTANTIATE_TEST_SUITE_P(Losing, LostLinkTest,
                         testing::Values(Loss{"TheGameGivesUp",
                                              [](VendorLinkTest& test) {
                                                test.lostAnswers = 1000;  // and all its re-sends
                                                test.StartConnection();
                                                ASSERT_TRUE(
                                                    test.RunUntil([&] { return test.completions > 0; }, 120));
                                                test.lostAnswers = 0;
                                                test.Tap("ConnectionFailPopup/OkButton");
                                              }},
                                         Loss{"TheGameIsKilledWhileItWaits",
                                              [](VendorLinkTest& test) {
                                                test.lostAnswers = 1;
                                                test.StartConnection();
                                                ASSERT_TRUE(test.RunUntil([&] { return test.links == 1; }));
                                                test.KillAndBoot();
                                              }}),
                         [](const testing::TestParamInfo<Loss>& info) { return info.param.name; });

// The reward is paid, and saved, with the backend's answer, so a kill in the friend refresh that follows it
// keeps it, and no later start pays it again.
TEST_F(VendorLinkTest, AKillInTheRefreshAfterTheLinkKeepsTheRewardOnce) {
  Boot();
  StartConnection();
  ASSERT_TRUE(RunUntil([&] { return Held(ScoreType::Coin) == 2000 || completions > 0; }));
  EXPECT_EQ(completions, 0) << "the connection ended before the kill";
  KillAndBoot();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
  KillAndBoot();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
  Reconnect();
  EXPECT_EQ(Held(ScoreType::Coin), 2000);
}

}  // namespace
}  // namespace quimbrell
