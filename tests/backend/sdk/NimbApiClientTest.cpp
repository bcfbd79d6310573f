/*
 * Drives the API client against scripted answers: how a reply is unwrapped, how a batch hands its
 * answers to the calls collected in it, and how a version becomes a number. Calls made between
 * startBatch and sendBatchAsync travel in one POST, and their replies come before the batch's
 * completion. Results land in variables through Into, while failures are read from errorCodes or
 * the log.
 */
#include "backend/sdk/client/VersionHelper.h"
#include "engine/FrameRecorder.h"
#include "tests/backend/sdk/SdkTest.h"

using namespace NimbCore;
using namespace testing;
using engine::LogType;

namespace {

class NimbApiClientTest : public SdkTest {
 protected:
  void Read(const Reply<JsonObject>& reply) {
    Client().dataApi.GetPartialDataAsync("app", "7", "Common", "l", reply);
  }
};

TEST_F(NimbApiClientTest, UnwrapsAnswersAndTurnsUnreadableOnesIntoErrors) {
  // An object with status and data as keys gives its data, even when that is null. Other JSON is
  // passed on whole, also where those two words are mere values, and text that is no JSON arrives
  // as a string.
  const std::pair<const char*, const char*> readable[] = {
      {R"({"status":"success","data":{"a":1}})", R"({"a":1})"},
      {R"({"status":"success","data":null})", "null"},
      {R"({"a":1})", R"({"a":1})"},
      {R"({"na":"data","st":"status"})", R"({"na":"data","st":"status"})"},
      {"plain", R"("plain")"},
  };
  for (const auto& [body, expected] : readable) {
    // The start value differs from each expected result, so a reply that does not come is noticed.
    JsonObject result = "unset";
    server.Give({.body = body});
    Read(Into(result));
    Step(2);
    EXPECT_EQ(engine::PrintJson(result), expected);
  }
  EXPECT_EQ(Client().requestCount(NimbCoreClients::Core), 5);
  EXPECT_EQ(Client().requestCount(NimbCoreClients::Payment), 0);

  Core::Model::UserDetail detail;
  // A typed record is stricter than the plain JSON above: text, JSON that is cut short and a
  // number in place of the list each end as error 500.
  for (const char* body :
       {"<html>", R"({"status":"success","data":{"apps":[)", R"({"status":"x","data":{"apps":7}})"}) {
    server.Give({.body = body});
    Client().usersApi.GetUserDetailsAsync("app", "7", Into(detail));
    Step(2);
  }
  EXPECT_THAT(errorCodes, ElementsAre(500, 500, 500));
}

TEST_F(NimbApiClientTest, ABatchAnswersEachCallAndThenCompletes) {
  // Answers are matched to calls by position. The 404 goes to the call without a handler, the
  // error without a code becomes 499, and the fourth gives l as 4. The fifth call has no answer,
  // so its variable stays null and no error is noted for it.
  server.Give(Success(R"({"responses":[{"status":"success","data":{"l":3}},{"status":"error","code":404},
                                       {"status":"error"},{"status":"success","data":{"l":4}}]})"));
  JsonObject first, refused, last, unanswered;
  Client().startBatch();
  Read(Into(first));
  Read({lifetime, nullptr});
  Read(Into(refused));
  Read(Into(last));
  Client().dataApi.SetPartialDataAsync("app", "7", "Skin", JsonObject::object(), Into(unanswered));
  JsonObject lastAtCompletion;
  // Copies the value inside the completion, to show that the last answer was handed over before it
  // ran.
  Client().sendBatchAsync(lifetime, [&] { lastAtCompletion = last; });
  Step(2);

  EXPECT_THAT(TakeRequests(), ElementsAre("POST /batch"));
  EXPECT_THAT(
      LastBody(),
      StartsWith(R"({"requests":[{"method":"GET","path":"/apps/app/users/7/data/Common?fields=l"},)"));
  EXPECT_THAT(LastBody(), EndsWith(R"({"method":"PUT","path":"/apps/app/users/7/data/Skin","body":"{}"}]})"));
  EXPECT_EQ(first["l"], 3);
  EXPECT_THAT(errorCodes, ElementsAre(499));
  EXPECT_EQ(lastAtCompletion["l"], 4) << "a call's unhandled error does not stop the rest";
  EXPECT_TRUE(unanswered.is_null());

  bool isComplete = false;
  Client().startBatch();
  Client().sendBatchAsync(lifetime, [&] { isComplete = true; });
  EXPECT_TRUE(isComplete) << "an empty batch completes at once";
}

TEST_F(NimbApiClientTest, AFailedBatchStillCompletes) {
  // The first answer fails the request itself; the second succeeds but lacks the list of
  // responses. Either way the completion must run once and the call's own handler not at all.
  const std::pair<ScriptedServer::Answer, const char*> cases[] = {
      {{.status = 400, .body = "no"}, "Error calling SendBatchRequests: no"},
      {Success("{}"), "responses"},
  };
  for (const auto& [answer, error] : cases) {
    server.Give(answer);
    int completions = 0;
    Client().startBatch();
    Read({lifetime, [](const JsonObject&) { ADD_FAILURE(); }});
    Client().sendBatchAsync(lifetime, [&] { ++completions; });
    Step(2);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(TakeLog(LogType::Error), Contains(HasSubstr(error)));
  }
}

// A long frame tells the answers' work apart, each by its call's path, from the reading of the batch and from
// its completion, which is often a popup's build.
TEST_F(NimbApiClientTest, AFrameNamesABatchsAnswersAndItsCompletion) {
  server.Give(
      Success(R"({"responses":[{"status":"success","data":{"l":3}},{"status":"success","data":{}}]})"));
  Client().startBatch();
  Read({lifetime, [](const JsonObject&) {}});
  Client().dataApi.SetPartialDataAsync("app", "7", "Skin", JsonObject::object(), {lifetime, nullptr});
  Client().sendBatchAsync(lifetime, [] {});
  // Recording begins after the batch is sent and before the step in which its answers are handled.
  engine::FrameRecorder::Start();
  Step(2);
  const engine::FrameRecorder::Summary summary = engine::FrameRecorder::Take();
  engine::FrameRecorder::Stop();

  std::vector<std::string> named;
  for (const engine::FrameRecorder::Frame& frame : summary.longest) {
    for (const engine::FrameRecorder::Stretch& stretch : frame.stretches) {
      // Forgets the stretches noted before the batch's, so what remains is the batch and what
      // follows it. The leading number is the depth: 1 for the batch, 2 for the work inside it.
      if (stretch.name == "/batch") named.clear();
      named.push_back(fmt::format("{} {}{}", stretch.depth, stretch.name, stretch.isDetail ? "" : " (own)"));
    }
    if (std::ranges::find(named, "1 /batch") != named.end()) break;
  }
  EXPECT_THAT(named,
              IsSupersetOf({"1 /batch", "2 read a batch's answers (own)", "2 /apps/app/users/7/data/Common",
                            "2 /apps/app/users/7/data/Skin", "2 a batch's completion (own)"}));
}

// Each part has three digits: 1.25.3 is 1 * 1000000 + 25 * 1000 + 3. A part that is missing or is
// no number counts as 0, and the parts after it keep their places.
TEST(VersionHelper, PacksThreeParts) {
  EXPECT_EQ(VersionHelper::getGameVersion("1.25.3"), 1'025'003);
  EXPECT_EQ(VersionHelper::getGameVersion("2.3"), 2'003'000);
  EXPECT_EQ(VersionHelper::getGameVersion("2.x.1"), 2'000'001);
}

}  // namespace
