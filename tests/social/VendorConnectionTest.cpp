#include <atomic>

#include "backend/sdk/NimbManager.h"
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

}  // namespace
}  // namespace quimbrell
