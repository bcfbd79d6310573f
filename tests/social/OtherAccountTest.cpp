#include "backend/sdk/client/NimbCoreClient.h"
#include "social/vendors/VendorController.h"
#include "tests/session/SessionTest.h"
#include "tests/support/ScriptedServer.h"

namespace quimbrell {
namespace {

using OtherAccountTest = SessionTest;

// Switching to an account whose anonymous identity cannot be found would restart the game as nobody.
TEST_F(OtherAccountTest, AnAccountWithoutItsAnonymousIdentityIsNotOffered) {
  Boot();
  ScriptedServer other;
  auto client = std::make_shared<NimbCore::NimbCoreClient>(
      NimbCore::NimbConfig{.endPoint = other.Url(), .payment = other.Url(), .appId = "quimbrell"}, "device");
  client->appuid = "8.quimbrell";
  other.Give({.body = R"({"status":"success","data":{"Common":{"l":9},"Inventory":{}}})"});
  other.Give({.body = R"({"status":"success","data":{"apps":[{"appuid":"8.quimbrell"}],
                                                    "vendors":[{"vuid":"5.fb","appuids":["8.quimbrell"]}]}})"});
  logs.emplace();
  Get<VendorController>()->OnUserSwitch(client);
  RunFor(2);
  EXPECT_FALSE(Shows("UserSelectionPopup"));
  EXPECT_THAT(logs->Messages(DevLogLevel::ERROR), testing::Contains("remove anon is missing"));
  EXPECT_EQ(other.Requests().size(), 2u);
}

}  // namespace
}  // namespace quimbrell
