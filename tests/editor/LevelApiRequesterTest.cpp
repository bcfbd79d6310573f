/*
 * Checks LevelApiRequester and the ContentLevelHelper under it against a scripted server: how
 * filters and records are written into requests, and which replies reach which callback. Replies
 * are queued with Give before the call that uses them, calls return without waiting, and RunUntil
 * runs the engine until the callback or the request has been seen. The fixture sets the static
 * baseUrlOverride and clears it again. The requester's calls also take a Lifetime, which has to be
 * alive when the reply comes for the callback to be heard.
 */
#include <gmock/gmock.h>

#include "editor/content/LevelApiRequester.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedServer.h"

namespace Match3Editor {
namespace {

using testing::ElementsAre;

class LevelApiRequesterTest : public EngineTest {
 protected:
  LevelApiRequesterTest() { BaseContentHelper::baseUrlOverride = server.Url(); }
  ~LevelApiRequesterTest() override { BaseContentHelper::baseUrlOverride.clear(); }

  ScriptedServer server;
  LevelApiRequester requester;
};

TEST_F(LevelApiRequesterTest, SendsOnlyTheFiltersGivenEachEscapedAsUtf8) {
  server.Give({.body = R"({"data":[]})"}, 2);
  std::optional<std::size_t> listed;
  // The last filter, HardLevel, does not appear in the expected target, while owner and group do.
  // The é is two bytes in UTF-8, so it is escaped as %C3%A9, and a space becomes %20 rather than a
  // plus.
  requester.Read("12", "", "A b", "ann&co #1+é", "HardLevel", lifetime,
                 [&](const std::vector<Level>& levels) { listed = levels.size(); });
  requester.Read("", "", "", "", "", lifetime, {});
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 2 && listed; }));
  EXPECT_EQ(server.Requests()[0].target,
            "/editor/levels?levelNo=12&owner=ann%26co%20%231%2B%C3%A9&group=A%20b");
  EXPECT_EQ(server.Requests()[1].target, "/editor/levels");

  NimbCore::RestRequest request("/x", NimbCore::Method::GET);
  const std::vector<std::string> odd = {"a", "1", "b"};
  // The list is read as names and values in turn: a and 1 make a=1, and the b left over without a
  // value is dropped.
  RestRequestExt::AddQueryList(request, odd);
  EXPECT_EQ(request.request.url, "/x?a=1");
}

TEST_F(LevelApiRequesterTest, CreatesANewRecordNamedByItsNumber) {
  server.Give({.body = R"({"error":false,"message":"","data":{"id":4,"levelNo":7,"name":"level7"}})"});
  std::optional<Level> stored;
  requester.Create("7", "Master", "A", "ann", "HardLevel", Match3::LevelData{.width = 3}, lifetime,
                   [&](const Level& level) { stored = level; });
  ASSERT_TRUE(RunUntil([&] { return stored.has_value(); }));
  EXPECT_EQ(stored->id, 4);
  const engine::Json body = engine::ParseJson(server.Requests().at(0).body);
  EXPECT_EQ(server.Requests()[0].method, "POST");
  EXPECT_EQ(body["levelNo"], 7);
  EXPECT_EQ(body["name"], "level7");
  EXPECT_EQ(body["status"], 1);
  // A new record goes out with id 0 and updatedAt 0; the id 4 that the caller sees comes from the
  // reply.
  EXPECT_EQ(body["id"], 0);
  EXPECT_EQ(body["updatedAt"], 0);
  EXPECT_EQ(body["data"]["width"], 3);
  EXPECT_EQ(server.Requests()[0].headers.First("Idempotency-Key"), std::nullopt);
  // The number is parsed before anything is sent, so the throw comes out of Create itself and no
  // request is made; the keyed create below is therefore request 1.
  EXPECT_THROW(requester.Create("seven", "", "", "", "", {}, lifetime, {}), engine::Error);

  // A keyed write carries its key, so that the server stores a create tried again once.
  server.Give({.body = R"({"error":false,"message":"","data":{"id":4}})"}, 2);
  int answers = 0;
  requester.Create("7", "", "", "", "", {}, lifetime, [&](const Level&) { ++answers; }, "create-k.2");
  requester.Update(4, Level(), lifetime, [&](const Level&) { ++answers; }, "update-w-4.3");
  ASSERT_TRUE(RunUntil([&] { return answers == 2; }));
  EXPECT_EQ(server.Requests()[1].headers.First("Idempotency-Key"), "create-k.2");
  EXPECT_EQ(server.Requests()[2].headers.First("Idempotency-Key"), "update-w-4.3");
}

TEST_F(LevelApiRequesterTest, AListWithoutDataIsEmptyAndARecordWithoutOneIsNoAnswer) {
  // The three replies are used up in order: the empty body and the first null data by the two
  // reads, the second null data by the update.
  server.Give({.body = ""});
  server.Give({.body = R"({"error":false,"message":"","data":null})"}, 2);
  std::vector<std::size_t> lists;
  bool gotRecord = false;
  requester.Read("", "", "", "", "", lifetime,
                 [&](const std::vector<Level>& levels) { lists.push_back(levels.size()); });
  requester.Read("", "", "", "", "", lifetime,
                 [&](const std::vector<Level>& levels) { lists.push_back(levels.size()); });
  requester.Update(3, Level(), lifetime, [&](const Level&) { gotRecord = true; });
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 3 && lists.size() == 2; }));
  // Stepping on gives a wrongly delivered record time to arrive, so that the false below does not
  // merely mean a callback still on its way.
  Step(5);
  EXPECT_THAT(lists, ElementsAre(0, 0));
  EXPECT_FALSE(gotRecord);
}

TEST_F(LevelApiRequesterTest, AReplyForAPanelThatHasGoneIsDroppedWithALine) {
  server.Give({.body = R"({"data":[]})"});
  bool heard = false;
  {
    // The lifetime ends with this block, after the read has been asked for but before RunUntil
    // lets its reply be handled.
    engine::Lifetime panel;
    requester.Read("", "", "", "", "", panel, [&](const std::vector<Level>&) { heard = true; });
  }
  ASSERT_TRUE(RunUntil([&] { return !server.Requests().empty(); }));
  Step(5);
  EXPECT_FALSE(heard);
  const std::vector<std::string> lines = TakeLog(engine::LogType::Info);
  EXPECT_THAT(lines, testing::Contains(testing::HasSubstr("after its panel had gone")));
}

// A deletion hands over the envelope's message; a refusal, of any write, goes to the error with its body.
TEST_F(LevelApiRequesterTest, ADeletionHandsOverTheMessageAndARefusalItsBody) {
  ContentLevelHelper helper;
  server.Give({.body = R"({"error":false,"message":"Deleted.","data":null})"});
  server.Give({.status = 400, .body = R"({"error":true,"message":"A level is an object."})"});
  // The status alone decides: 399 still counts as stored although the envelope says error, while
  // the 400 above goes to the error callback.
  server.Give({.status = 399, .body = R"({"error":true,"message":"","data":{"id":6}})"});
  std::vector<std::string> heard;
  helper.Delete(
      4, [&](const std::string& message) { heard.push_back("deleted: " + message); },
      [&](const std::string& body) { heard.push_back("refused: " + body); });
  // Each call waits for the answer to the one before, so that the replies and the entries in heard
  // keep the scripted order.
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 1; }));
  helper.Put(
      5, Level(), [&](const Level& level) { heard.push_back(fmt::format("stored {}", level.id)); },
      [&](const std::string& body) { heard.push_back("refused: " + body); });
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
  helper.Post(
      Level(), [&](const Level& level) { heard.push_back(fmt::format("stored {}", level.id)); },
      [&](const std::string& body) { heard.push_back("refused: " + body); });
  ASSERT_TRUE(RunUntil([&] { return heard.size() == 3; }));
  EXPECT_THAT(heard, ElementsAre("deleted: Deleted.",
                                 R"(refused: {"error":true,"message":"A level is an object."})", "stored 6"));
  EXPECT_EQ(server.Requests()[0].method, "DELETE");
  EXPECT_EQ(server.Requests()[0].target, "/editor/levels/4");
  EXPECT_EQ(server.Requests()[1].target, "/editor/levels/5");
}

// Ten reads at most are in flight; the next starts as soon as one of them ends, even one whose taker threw.
TEST_F(LevelApiRequesterTest, TenReadsAtMostAreInFlightAndTheNextGoesWhenOneEnds) {
  server.Give({.body = R"({"data":[]})"}, 11);
  int taken = 0;
  for (int i = 0; i < 11; ++i) {
    requester.Read(std::to_string(i), "", "", "", "", lifetime, [&](const std::vector<Level>&) {
      ++taken;
      // The throw comes after the count, so taken still reaches 11. Each throw ends as one entry
      // in the exception log, and the read's place must be freed all the same, or the eleventh
      // read would never start.
      throw std::runtime_error("the list could not be shown");
    });
  }
  ContentLevelHelper& helper = LevelApiRequester::Helper();
  // Nothing has run the engine since the loop, so no read has ended yet: 11 calls leave 10 running
  // and 1 queued.
  EXPECT_EQ(helper.RunningRequestCount(), 10);
  EXPECT_EQ(helper.QueuedRequestCount(), 1u);
  ASSERT_TRUE(RunUntil([&] { return taken == 11; }));
  EXPECT_EQ(server.Requests().at(10).target, "/editor/levels?levelNo=10");
  EXPECT_EQ(helper.RunningRequestCount(), 0);
  EXPECT_EQ(TakeLog(engine::LogType::Exception).size(), 11u);
}

TEST(Level, ReadsItsTypeAndDifficultyWithoutRegardToCase) {
  struct Case {
    const char* type;
    const char* difficulty;
    Match3::LevelType expectedType;
    Match3::LevelDifficultyType expectedDifficulty;
  };
  using enum Match3::LevelType;
  using enum Match3::LevelDifficultyType;
  // Names must match in full apart from case and outer blanks. Whatever matches nothing falls back
  // to Master and NormalLevel: Weekly, Easy, the type 7, and Hard-Level, whose hyphen is not
  // ignored. The difficulty 2 is read as SuperHardLevel.
  for (const Case& each :
       {Case{"qa", "hardlevel", QA, HardLevel}, Case{"", "", Master, NormalLevel},
        Case{"Weekly", "Easy", Master, NormalLevel}, Case{"TIP", "SuperHardLevel", Tip, SuperHardLevel},
        // Blanks around a name, and a declared number, read as the game reads them elsewhere.
        Case{" QA ", "2", QA, SuperHardLevel}, Case{"7", "Hard-Level", Master, NormalLevel}}) {
    Level level(7, "ann", "level7", each.type, "B", 1, each.difficulty, {});
    level.id = 42;
    // This value does not fit in 32 bits, so a narrowing on the way into LevelInfo would show.
    level.updatedAt = 1700000000000;
    const Match3::LevelInfo info = level.GetLevelInfo();
    EXPECT_EQ(info.type, each.expectedType) << each.type;
    EXPECT_EQ(info.difficultyType, each.expectedDifficulty) << each.difficulty;
    EXPECT_EQ(info.id, 42);
    EXPECT_EQ(info.levelNo, 7);
    EXPECT_EQ(info.group, "B");
    EXPECT_EQ(info.updatedAt, 1700000000000);
  }
}

}  // namespace
}  // namespace Match3Editor
