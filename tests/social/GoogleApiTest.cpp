/*
 * Drives the Google Play Games sign-in end to end, from the social manager's vendor through the
 * service's code to the token endpoint, and checks the state reported back to the caller. The
 * fixture starts the manager, hands out the vendor and turns its callback login into a plain
 * return value. The tests depend on the order of logins within one run, since a failed silent
 * attempt changes how the next silent one is answered.
 */
#include "social/vendors/GoogleApi.h"

#include "engine/storage/Preferences.h"
#include "social/SocialApiManager.h"
#include "tests/support/GameTest.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScriptedServer.h"

namespace quimbrell {
namespace {

using State = SocialApiResponseState;

// The vendor against the local backend's stand-in of the service and the token endpoint.
class GoogleApiTest : public GameTest {
 protected:
  // Throws when the manager has no such vendor, so a test stops there and does not bind a
  // reference to null.
  SocialApi& Vendor() {
    Start<SocialApiManager>();
    SocialApi* vendor = Get<SocialApiManager>()->getSocialApi(VendorType::ggs);
    if (!vendor) throw std::runtime_error("no ggs vendor");
    return *vendor;
  }

  // Gives an empty optional when no answer came within the wait, which equals no State, so the
  // caller's comparison fails.
  std::optional<State> LogIn(SocialApi& vendor, bool isSilent) {
    std::optional<State> state;
    vendor.LogIn([&](State answer) { state = answer; }, isSilent);
    (void)RunUntil([&] { return state.has_value(); }, 10);
    return state;
  }
};

TEST_F(GoogleApiTest, AnInteractiveSignInTradesTheServiceCodeForATokenAndListsNoFriends) {
  SocialApi& vendor = Vendor();
  EXPECT_TRUE(vendor.IsReady());
  // Recording starts before the login, so the loop below searches what the login itself logs for
  // the access token.
  LogRecorder logs;
  EXPECT_EQ(LogIn(vendor, false), State::Success);
  EXPECT_TRUE(vendor.IsActive());
  EXPECT_FALSE(vendor.VendorAccessToken.empty());
  EXPECT_FALSE(vendor.VendorUserId.empty());
  for (const auto& message : logs.Messages())
    EXPECT_EQ(message.find(vendor.VendorAccessToken), std::string::npos) << message;

  // No time runs between the call and the check: the list has to be answered inside the call, and
  // a null list counts as no answer.
  bool answered = false;
  vendor.GetSocialFriends([&](SocialFriendsPtr list) { answered = list && list->empty(); },
                          SocialFriendType::Playing);
  EXPECT_TRUE(answered);
}

TEST_F(GoogleApiTest, ASilentSignInThatFailsAsksForAReconnectAndTheNextDoesNotAskTheServiceAgain) {
  SocialApi& vendor = Vendor();
  EXPECT_EQ(LogIn(vendor, true), State::Cancelled);
  EXPECT_TRUE(vendor.isReconnectNeeded());
  EXPECT_EQ(engine::Preferences::GetInt("ReconnectNeeded_ggs", 0), 1);

  // The second silent attempt of the run answers at once.
  std::optional<State> state;
  // Called directly, not through the helper, which would run the game while it waits and so hide a
  // late answer.
  vendor.LogIn([&](State answer) { state = answer; }, true);
  EXPECT_EQ(state, State::Cancelled);

  // An interactive one signs in, and a silent one after it goes through without a new prompt.
  EXPECT_EQ(LogIn(vendor, false), State::Success);
  EXPECT_FALSE(vendor.isReconnectNeeded());
  EXPECT_EQ(LogIn(vendor, true), State::Success);
}

TEST_F(GoogleApiTest, ATokenReplyWithoutATokenEndsInAnErrorAndSignsOut) {
  SocialApi& vendor = Vendor();
  // In turn: not JSON, no token member, an empty token, a token that is a number, and an array
  // where an object is expected.
  for (const char* body :
       {"<html>down</html>", "{}", R"({"access_token":""})", R"({"access_token":7})", "[]"}) {
    // A new server for each body keeps the request count below at one per login.
    ScriptedServer endpoint;
    endpoint.Give({.body = body});
    host::PlayGamesService::Get().apiHost = endpoint.Url();
    EXPECT_EQ(LogIn(vendor, false), State::Error) << body;
    EXPECT_FALSE(vendor.IsActive()) << body;
    EXPECT_FALSE(host::PlayGamesService::Get().IsAuthenticated()) << body;
    ASSERT_EQ(endpoint.Requests().size(), 1u);
    const auto request = endpoint.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.target.starts_with("/oauth2/v4/token?grant_type=authorization_code&scope="))
        << request.target;
    EXPECT_NE(request.target.find("/auth/plus.login&code=code-"), std::string::npos) << request.target;
    EXPECT_NE(request.target.find("&client_id=836194027715-rqwzkx38tvbyfd5mslhgc64pjn2ua9ce.apps."
                                  "googleusercontent.com&client_secret="),
              std::string::npos)
        << request.target;
    // The parameters travel in the query, so the POST has an empty body and must still state its
    // length.
    EXPECT_EQ(request.headers.First("Content-Length"), "0");
  }
}

}  // namespace
}  // namespace quimbrell
