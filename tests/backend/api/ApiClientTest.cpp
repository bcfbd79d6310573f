#include "backend/api/endpoints/AppEndpoints.h"
#include "backend/api/endpoints/ClanEndpoints.h"
#include "backend/api/endpoints/SocialEndpoints.h"
#include "backend/api/endpoints/UserEndpoints.h"
#include "backend/sdk/client/NimbApiClient.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "tests/backend/api/ApiTest.h"

namespace Core::Api {
namespace {

using Client::ApiException;
using engine::LogType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const ScriptedServer::Answer expired = {
    403, R"({"message":"Access denied. Token expired.","status":"error","code":403})"};

class ApiCalls : public ApiTest {
 protected:
  // Runs until nothing more can come, and gives each request's "<second>:<X-Retry>".
  std::vector<std::string> Schedule() {
    std::vector<std::string> sent;
    for (int second = 0; second < 45; ++second) {
      RunFor(second == 0 ? 0.5 : 1);
      const auto requests = server.Requests();
      for (const auto& request : std::span(requests).subspan(sent.size())) {
        sent.push_back(fmt::format("{}:{}", second, fmt::join(request.headers.All("X-Retry"), ",")));
      }
    }
    return sent;
  }

  HealthApi health{client};
};

TEST_F(ApiCalls, AnExpiredTokenIsRetriedThriceAndThenHandedOver) {
  int handedOver = 0;
  NimbCore::ServerStatusHandler::onTokenExpire.Subscribe(lifetime, [&] { ++handedOver; });
  server.Give(expired, 9);
  health.GetHealthAsync(reply);
  EXPECT_THAT(Schedule(), ElementsAre("0:", "7:1", "16:2", "29:3"));
  EXPECT_EQ(handedOver, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ApiCalls, AClanCallGetsOneMoreTokenRetryAndWithoutAHandlerTheRefusal) {
  server.Give(expired, 9);
  ClanApi(client, 0).GetClanAsync("a", 7, reply);
  EXPECT_THAT(Schedule(), ElementsAre("0:", "6:", "13:1", "22:2", "35:3"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ErrorCode, 403);
}

TEST_F(ApiCalls, OtherRefusalsAreFinalAndOnlyTheStatusDecides) {
  server.Give({403, "<html>"});
  server.Give({403, R"({"message":"Banned."})"});
  server.Give({401, expired.body});
  server.Give({399, R"({"status":"error"})"});
  for (int i = 0; i < 4; ++i) health.GetHealthAsync(reply);
  EXPECT_EQ(Schedule().size(), 4u);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_THAT(results, ElementsAre(R"({"status":"error"})"));
}

TEST_F(ApiCalls, ARetryEndsWithItsClient) {
  server.Give(expired);
  std::optional<HealthApi> own(server.Url());
  own->GetHealthAsync(reply);
  RunFor(1);
  own.reset();
  EXPECT_EQ(Schedule().size(), 1u);
}

TEST_F(ApiCalls, AnErrorGoesToTheCallbackTheDefaultHandlerOrNobody) {
  server.Give({404, "why"}, 3);
  health.GetHealthAsync({lifetime, {}, {}});
  auto gone = std::make_unique<engine::Lifetime>();
  health.GetHealthAsync({*gone, {}, [](auto&) { ADD_FAILURE(); }});
  gone.reset();
  Step();
  EXPECT_THAT(TakeLog(LogType::Error), IsEmpty());

  health.GetHealthAsync({lifetime, {}});
  Step();
  EXPECT_THAT(TakeLog(LogType::Error), ElementsAre(HasSubstr("Error calling GetHealth: why")));
}

TEST_F(ApiCalls, AResultCallbackThatThrowsRunsOnce) {
  int calls = 0;
  const Reply<Json> recorded = reply;
  health.GetHealthAsync({lifetime, [&](auto&) { throw ApiException(++calls, "mine"); }, *recorded.error});
  health.GetHealthAsync(
      {lifetime, [&](auto&) { throw engine::Error("fault {}", ++calls); }, *recorded.error});
  Step(2);
  EXPECT_EQ(calls, 2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_STREQ(errors[0].what(), "mine");
  EXPECT_THAT(TakeLog(LogType::Error), Contains("Error at Response: fault 2"));
}

TEST_F(ApiCalls, TheBlockingFormReturnsOrThrows) {
  UsersApi users(client);
  server.Give({200, R"({"STAFF":["ann"]})"});
  server.Give({404, "why"});
  EXPECT_THAT(*Blocking(users, &UsersApi::GetStaffListAsync, "a").staff, ElementsAre("ann"));
  EXPECT_THAT([&] { Blocking(users, &UsersApi::GetStaffListAsync, "a"); },
              testing::ThrowsMessage<ApiException>("Error calling GetStaffList: why"));
}

TEST_F(ApiCalls, UnreadableRepliesEndInError500) {
  const auto gameClient = std::make_shared<NimbCore::NimbApiClient>(server.Url(), "");
  const std::string whole = R"({"status":"success","data":[{"mid":"1.5","message":{"a":1},"other":2}]})";
  std::vector<std::string> garbage = {"<html>Gateway</html>",
                                      "{\"\xff\"}",
                                      std::string(100'000, '['),
                                      R"({"status":"success","data":{"mid":"1"}})",
                                      R"({"status":"success","data":[7]})",
                                      R"({"status":"success","data":[{"mid":{}}]})"};
  for (std::size_t length = 1; length < whole.size(); length += 5) garbage.push_back(whole.substr(0, length));

  for (const std::string& body : garbage) {
    errors.clear();
    server.Give({200, body});
    MessagesApi(gameClient).GetMessagesAsync("a", "u", {}, {}, {}, reply);
    Step();
    ASSERT_EQ(errors.size(), 1u) << body.substr(0, 80);
    EXPECT_EQ(errors[0].ErrorCode, 500);
  }

  server.Give({200, whole});
  MessagesApi(gameClient).GetMessagesAsync("a", "u", {}, {}, {}, reply);
  Step();
  EXPECT_THAT(results, ElementsAre(R"([{"message":{"a":1},"mid":"1.5"}])"));
}

TEST(ApiException, FindsTheErrorCodeInWhateverTheBackendSent) {
  const std::pair<Text, Text> cases[] = {
      {std::nullopt, "the message"},
      {R"({"status":"error","code":409,"error":{"code":"clan-is-full"}})", "clan-is-full"},
      {R"({"error":"invalid_grant","error_description":"No."})", "invalid_grant"},
      {R"({"status":"error","message":"No."})", std::nullopt},
      {"", std::nullopt},
      {"<html>", "<html>"},
      {"[1]", "[1]"},
  };
  for (const auto& [content, code] : cases) {
    EXPECT_EQ(ApiException(400, "the message", content).ErrorData->code, code) << content.value_or("absent");
  }
}

TEST(ApiClient, WritesParametersAsText) {
  using namespace std::chrono;
  using Client::ApiClient;
  EXPECT_EQ(ApiClient::ParameterToString(std::nullopt), "");
  EXPECT_EQ(ApiClient::ParameterToString(true), "True");
  EXPECT_EQ(ApiClient::ParameterToString(std::vector<std::string>{"a", "b"}), "a,b");
  EXPECT_EQ(ApiClient::ParameterToString(engine::DateTime(sys_days(2026y / March / 2) + 13h + 5500ms)),
            "2026-03-02 13:00:05Z");
}

}  // namespace
}  // namespace Core::Api
