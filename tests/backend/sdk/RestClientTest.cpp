/*
 * Drives the REST client against a scripted server and checks when it resends, what each resend
 * carries, what reaches the log, and how answers set the server clock. Send issues a request whose
 * final status lands in statuses, while Arrivals steps the engine clock and notes when requests
 * reach the server. Connection losses and successes are counted through global events. The last
 * test signs requests with the authenticators directly, without a server.
 */
#include "backend/sdk/transport/RestClient.h"

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/adaptors/Aes.h"
#include "backend/sdk/adaptors/Base64.h"
#include "backend/sdk/transport/Authenticators.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "tests/backend/sdk/SdkTest.h"

using namespace NimbCore;
using namespace testing;
using engine::LogType;

namespace {

class RestClientTest : public SdkTest {
 protected:
  // The events belong to no client and outlive the fixture, so the subscriptions, which capture
  // this, are tied to lifetime.
  RestClientTest() {
    ServerStatusHandler::onConnectionLoss.Subscribe(lifetime, [this] { ++losses; });
    ServerStatusHandler::onConnectionSuccess.Subscribe(lifetime, [this] { ++successes; });
  }

  // The callback runs for the final outcome, not for each attempt, so one call should add one
  // status. The retry value is passed on unchanged and says where on the back-off schedule the
  // request starts.
  void Send(int retry = 0, std::string path = "/x") {
    rest.realExecuteAsync({std::move(path), Method::GET}, retry, [this](const IRestResponse& response) {
      statuses.push_back(response.StatusCode());
    });
  }

  // The whole seconds at which requests arrive.
  std::vector<int> Arrivals(int seconds) {
    std::vector<int> times;
    const double start = engine::Time::Now();
    while (engine::Time::Now() < start + seconds) {
      Step();
      // Cutting to whole seconds hides the frames between a planned resend and its arrival.
      // Requests that arrive in the same step count once.
      if (!TakeRequests().empty()) times.push_back(static_cast<int>(engine::Time::Now() - start));
    }
    return times;
  }

  RestClient rest{server.Url()};
  std::vector<int> statuses;
  int losses = 0;
  int successes = 0;
};

// The waits double: 1, 2, 4, 8 and 16 seconds put the six sends at 0, 1, 3, 7, 15 and 31. Starting
// at retry 3 skips the first three waits, which leaves 8 and 16. A retry of -1 means one attempt,
// with no loss announced. A 503 is neither loss nor success, since the server did answer, and a
// 499 is final at once and counts as a working connection.
TEST_F(RestClientTest, ResendsOnTheBackOffSchedule) {
  struct Case {
    const char* name;
    ScriptedServer::Answer answer;
    int retry;
    std::vector<int> arrivals;
    int status, losses, successes;
  };
  const Case cases[] = {
      {"server error", {.status = 503}, 0, {0, 1, 3, 7, 15, 31}, 503, 0, 0},
      {"no answer", noAnswer, 0, {0, 1, 3, 7, 15, 31}, 599, 1, 0},
      {"after token retries", noAnswer, 3, {0, 8, 24}, 599, 1, 0},
      {"club call", noAnswer, -1, {0}, 599, 0, 0},
      {"refusal", {.status = 499}, 0, {0}, 499, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    statuses.clear();
    losses = successes = 0;
    server.Give(c.answer, static_cast<int>(c.arrivals.size()));
    Send(c.retry);
    // If there were one send too many, the doubling would put it at 31 + 32 = 63 seconds, so a
    // watch of 70 seconds catches it.
    EXPECT_EQ(Arrivals(70), c.arrivals);
    EXPECT_THAT(statuses, ElementsAre(c.status));
    EXPECT_EQ(losses, c.losses);
    EXPECT_EQ(successes, c.successes);
  }
}

// The sends fall at 0, 1 and 3 seconds. After two seconds the request is waiting for its third try
// and still counts as active; after four it has its 200.
TEST_F(RestClientTest, ResendKeepsItsIdAndPilesUpRetryLines) {
  server.Give({.status = 500}, 2);
  Send();
  RunFor(2);
  EXPECT_EQ(rest.ActiveRequestCount(), 1);
  RunFor(2);
  EXPECT_EQ(rest.ActiveRequestCount(), 0);
  EXPECT_THAT(statuses, ElementsAre(200));

  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 3);
  EXPECT_THAT(requests[0].headers.All("X-Retry"), IsEmpty());
  // Each resend adds its own line and keeps the earlier ones, so the third request carries both 1
  // and 2, while the id stays that of the first.
  EXPECT_THAT(requests[2].headers.All("X-Retry"), ElementsAre("1", "2"));
  EXPECT_THAT(*requests[0].headers.First("X-Request-ID"), MatchesRegex("[0-9A-F-]{36}"));
  EXPECT_EQ(requests[2].headers.All("X-Request-ID"), requests[0].headers.All("X-Request-ID"));
  EXPECT_THAT(*requests[0].headers.First("User-Agent"),
              MatchesRegex(R"(\w+/0\.0\.1 \(.+/.+; .+/.+; .+/.+\))"));
}

TEST_F(RestClientTest, DisposalEndsARequestBetweenResends) {
  server.Give({.status = 500});
  Send();
  RunFor(0.5);
  // Half a second in, the first answer has failed and the resend due at one second is still
  // waiting. Disposal drops it without calling back.
  rest.DisposeAll();
  RunFor(5);
  EXPECT_EQ(server.Requests().size(), 1);
  EXPECT_THAT(statuses, IsEmpty());
}

TEST_F(RestClientTest, DeliversOnceWhateverFailsAndLogsNoSecret) {
  // The body breaks off inside the second token, so masking cannot rely on the answer being valid
  // JSON.
  server.Give({.status = 500, .body = R"({"access_token": "SECRET1","id_token":"SECRET2)"});
  server.Give({.body = R"({"refresh_token":"SECRET3","token_type":"bearer"})"});
  int calls = 0;
  rest.ExecuteAsync({"/token?code=SECRET4&client_id=me&client_secret=SECRET5", Method::POST},
                    [&](const auto&) {
                      ++calls;
                      // An exception from the callback must end as a log entry and not be taken
                      // for a failed request, which would be sent and delivered again.
                      throw engine::Error("the callback failed");
                    });
  RunFor(2);
  EXPECT_EQ(calls, 1);
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre(HasSubstr("the callback failed")));
  EXPECT_THAT(
      TakeLog(LogType::Error),
      AllOf(Each(Not(HasSubstr("SECRET"))),
            ElementsAre(HasSubstr("Retry:1 on: "), AllOf(HasSubstr("client_id=me"), HasSubstr("bearer")))));
  // Masking is for the log alone; the server has to receive the real values.
  EXPECT_THAT(server.Requests().back().target, EndsWith("code=SECRET4&client_id=me&client_secret=SECRET5"));

  // A time header that is no number is logged as an exception, but the answer is still delivered.
  server.Give({.headers = {{"x-timestamp", "soon"}}});
  Send();
  Step(2);
  EXPECT_THAT(statuses, ElementsAre(200));
  EXPECT_THAT(TakeLog(LogType::Exception), ElementsAre(HasSubstr("x-timestamp")));
}

// The first answer sets the offset to 50. After that, 169 differs from it by 119 and passes in
// silence, and 9000 is ignored because its answer took 600 seconds. 170 differs by 120 and is
// announced as a jump, yet the offset stays at 50. It also survives a restart, until the first
// answer of the new run replaces it.
TEST_F(RestClientTest, SetsTheServerClockOnceAndRemembersItsOffset) {
  const auto offset = [] { return Timestamp::GetServerTimeInSeconds() - Timestamp::GetLocalTime(); };
  const auto answerAhead = [&](int seconds, int roundTrip = 0) {
    // The header is dated for the moment of arrival: the round trip is added here and skipped on
    // the clock after sending, so the server is ahead by just the seconds asked for.
    server.Give(
        {.headers = {{"x-timestamp", std::to_string(Timestamp::GetLocalTime() + roundTrip + seconds)}}});
    Send();
    engine::Time::Skip(roundTrip);
    Step(2);
  };
  std::vector<std::int64_t> jumps;
  Timestamp::OnTimeJump.Subscribe(lifetime, [&](std::int64_t jump, int) { jumps.push_back(jump); });

  EXPECT_EQ(offset(), 0);
  answerAhead(50, 600);
  EXPECT_EQ(offset(), 50) << "even a slow answer is better than none";
  answerAhead(169);
  answerAhead(9000, 600);
  EXPECT_THAT(jumps, IsEmpty());
  answerAhead(170);
  EXPECT_THAT(jumps, ElementsAre(120));
  EXPECT_EQ(offset(), 50);

  Quit();
  Away(3600);
  EXPECT_EQ(offset(), 50);
  answerAhead(-20);
  EXPECT_EQ(offset(), -20);
}

TEST_F(RestClientTest, AuthenticatorsSignAndWarnOfExpiry) {
  using namespace Adaptors;
  int warnings = 0;
  Authenticators::BEARERAuthenticator bearer;
  bearer.access_token = "t";
  bearer.atExpired = [&] { ++warnings; };
  // The order matters, because warnings adds up: 301 seconds left must leave it at 0 and 299 must
  // raise it to 1. The header is signed in both cases.
  for (const int secondsLeft : {301, 299}) {
    bearer.expires_at = Timestamp::GetServerTimeInSeconds() + secondsLeft;
    const RestRequest signedRequest = bearer.authorize({"/", Method::GET}, "", "/", Method::GET, {}, {}, {});
    EXPECT_EQ(signedRequest.request.headers.First("Authorization"), "bearer t");
    EXPECT_EQ(warnings, secondsLeft < 300);
  }

  const std::string key(32, 'k'), vector(16, 'v'), macKey(32, 'm');
  Authenticators::MACAuthenticator mac;
  mac.kid = "1";
  mac.access_token = "t";
  // The first 16 bytes of the decoded key are the initialisation vector, and the encrypted key
  // follows them.
  mac.mac_key = Base64::encode(vector + Aes::EncryptToBytes(macKey, key, vector));
  mac.plain_mac_key = mac.getPlainKey(Base64::encode(key));
  // The 32-byte key fills whole AES blocks, so padding adds one more block, which comes back as 16
  // zero bytes.
  EXPECT_EQ(mac.plain_mac_key, macKey + std::string(16, '\0'));

  // The signature covers the time, so the clock is fixed. 1000 seconds appear as 1000000
  // milliseconds, and the expiry lies 500 seconds later.
  Timestamp::UpdateServerTime(1000);
  const auto headers =
      mac.authorize({"/p", Method::PUT}, "https://host", "/p", Method::PUT, {{"a", "1"}}, "{}", {})
          .request.headers;
  EXPECT_EQ(
      headers.First("Authorization"),
      R"(mac kid=1 ts="1000000"  access_token="t"   mac=rpcwXhGXV64NTe5oy89C7KQ/BeqvSs4IMhTn2KGplBM= h=Content-MD5:host:x-expires )");
  EXPECT_EQ(headers.First("Content-MD5"), "99914b932bd37a50b983c5e7c90ae93b");
  EXPECT_EQ(headers.First("x-expires"), "1500000");
}

}  // namespace
