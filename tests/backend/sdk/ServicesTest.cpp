/*
 * Calls the SDK's service helpers and compares the requests they send, and the results they make
 * of the answers, with what a scripted server sees and says. Most tests use a client of their own
 * without the game, and the community test starts the game and then points its client at the
 * scripted server. Answers are used up in the order they were lined up, so each must be given
 * before the step that needs it. Into keeps a result in a variable and collects error codes in
 * errorCodes.
 */
#include "backend/sdk/data/DataProvider.h"
#include "backend/sdk/messages/MessagesSyncer.h"
#include "backend/sdk/services/CommunityManager.h"
#include "backend/sdk/services/EventHelper.h"
#include "backend/sdk/services/LeagueHelper.h"
#include "backend/sdk/services/ScoreSyncer.h"
#include "backend/sdk/services/UserHelper.h"
#include "backend/sdk/services/UserListsSyncer.h"
#include "data/sections/PlayerSections.h"
#include "tests/backend/sdk/SdkTest.h"

using namespace NimbCore;
using namespace testing;

namespace {

using ServicesTest = SdkTest;

TEST_F(ServicesTest, CallsCarryTheAppAndThePlayer) {
  NimbCoreClient& c = Client();
  // The replies need an owner but carry no callbacks, since this test looks at the requests and
  // not at the answers.
  const engine::Owner nobody;
  // Each entry holds a call, the request line it must produce and its body, empty for a GET. Lists
  // are joined by encoded commas, an empty field list still sends its parameter, and going back
  // through clan messages turns the limit of 20 into -20. The helpers are temporaries that are
  // gone before the answer is handled, so a pending call must not depend on its helper.
  const std::tuple<engine::Action<>, const char*, const char*> cases[] = {
      {[&] { MessagesSyncer(c).loadMessagesAsync("0", {nobody, {}}); },
       "GET /apps/app/users/7.app/messages?after=0&_cursor=0&_limit=100", ""},
      {[&] { MessagesSyncer(c).loadPreviousClanMessagesAsync(5, 1772452800.25, 20, {nobody, {}}); },
       "GET /apps/app/clans/5/messages?_cursor=1772452800.25&_limit=-20", ""},
      {[&] { MessagesSyncer(c).sendClanBatchMessageAsync(5, {"{}", "GiftMessage", "60"}, {nobody, {}}); },
       "POST /apps/app/clans/5/users/messages", R"({"type":"GiftMessage","message":"{}","exp":"60"})"},
      {[&] { DataProvider(c).getDataByIdAsync("8.app", "Common", {"l", "na"}, {nobody, {}}); },
       "GET /apps/app/users/8.app/data/Common?fields=l%2Cna", ""},
      {[&] { DataProvider(c).getListDataAsync("friends", "Common", {}, {nobody, {}}); },
       "GET /apps/app/users/7.app/lists/friends/data/Common?fields=", ""},
      {[&] { UserListsSyncer("friends", c).AddListMemberByIdAsync({"8.app"}, {nobody, {}}); },
       "POST /apps/app/users/7.app/lists/friends/members", R"({"list":{"appuid":["8.app"]}})"},
      {[&] { EventHelper(c).JoinEvent("3", {nobody, {}}); }, "POST /apps/app/events/3/users",
       R"({"memberId":"7.app"})"},
      {[&] { LeagueHelper(c).GetLeagues({}, 4, {}, {nobody, {}}); }, "GET /apps/app/leagues?_offset=4", ""},
      {[&] { LeaderboardsHelper(c).UpdateLeaderboardsMemberAsync("b", 9, "t", {nobody, {}}); },
       "PUT /apps/app/leaderboards/b/members/7.app", R"({"points":9,"tag":"t"})"},
      {[&] { ScoreSyncer(c).GetFriendsScoresAsync("b", {nobody, {}}); },
       "GET /apps/app/users/7.app/lists/friends/leaderboards/b/scores", ""},
  };
  for (const auto& [call, request, body] : cases) {
    call();
    Step(2);
    // Exactly one request per call: an extra one would fail here too.
    EXPECT_THAT(TakeRequests(), ElementsAre(request));
    EXPECT_EQ(LastBody(), body);
  }
}

TEST_F(ServicesTest, ListsAndMergesReshapeTheirAnswers) {
  // A uvid without a vendor gets the suffix, so u becomes u.fb while v.fb stays as it is, and the
  // member without a uvid is dropped. A 404 means an empty list, but a 403 means no list at all.
  const std::pair<ScriptedServer::Answer, std::optional<TextMap>> reads[] = {
      {Success(R"({"list":[{"appuid":"1","uvid":"u"},{"appuid":"2","uvid":"v.fb"},{"appuid":"3"}]})"),
       TextMap{{"u.fb", "1"}, {"v.fb", "2"}}},
      {{.status = 404}, TextMap()},
      {{.status = 403}, std::nullopt},
  };
  std::optional<TextMap> members;
  for (const auto& [answer, expected] : reads) {
    server.Give(answer);
    // The variable is not reset between reads, so the 403 passes only if the reply really delivers
    // nullopt over the empty map of the read before.
    UserListsSyncer("friends", Client()).GetListAsync("fb", Into(members));
    Step(2);
    EXPECT_EQ(members, expected);
  }

  JsonObject merged;
  // This refusal says that both accounts are already the same, so the merge reports an empty
  // object as its result and no error.
  server.Give({.status = 400, .body = R"({"message":"same userbase"})"});
  UserHelper(Client()).mergeVendorAsync("u.fb", Into(merged));
  Step(2);
  EXPECT_EQ(merged, JsonObject::object());
  EXPECT_THAT(errorCodes, IsEmpty());

  Core::Model::LeaderboardList list;
  // The call succeeds but its data is null, which cannot become a list. The reply gets error 499
  // although the server sent no such status.
  server.Give(Success("null"));
  LeaderboardsHelper(Client()).GetLeaderboardsAsync("n", "current", Into(list));
  Step(2);
  EXPECT_THAT(errorCodes, ElementsAre(499));
}

// A 404 and a lost connection leave the flag as it was, and a 503 clears it.
TEST_F(ServicesTest, OnlyAServerErrorMarksAServiceAsBroken) {
  EventHelper events(Client());
  Core::Model::Event event;
  server.Give({.status = 404});
  // Six answers cover the first send and its five resends. With one fewer, the last resend would
  // get some other answer and the error code would be wrong.
  server.Give(noAnswer, 6);
  server.Give({.status = 503}, 6);
  for (const bool isOk : {true, true, false}) {
    events.GetCurrentEvent(Into(event));
    // The resends end 1 + 2 + 4 + 8 + 16 = 31 seconds after the first send, so 35 seconds see the
    // failure through.
    RunFor(35);
    EXPECT_EQ(events.IsServiceOk, isOk);
  }
  EXPECT_THAT(errorCodes, ElementsAre(404, 599, 503));
}

TEST_F(ServicesTest, ACommunityIsJoinedAndItsMembersSectionsAreCached) {
  StartAndTakeOver();
  // Lined up before the manager exists, since it asks for the leaderboards while it gets ready.
  server.Give(Success(R"({"leaderboards":[{"lbid":"b1"}]})"));
  const auto community = engine::Node::Create("Community")->Add<CommunityManager>();
  ASSERT_TRUE(RunUntil([&] { return community->IsReady(); }));
  EXPECT_THROW(community->LeaveCommunity("unknown", {}), engine::Error);
  EXPECT_EQ(community->GetMyRank(), -1);

  server.Give(Success(R"("joined")"));
  // Joining takes two answers, the second being the player's own record. Its rank and score come
  // as text and are read as numbers.
  server.Give(Success(R"({"appuid":"7.app","rank":"4","scr":"30"})"));
  community->JoinCommunity("", 30, "", {});
  Step(4);
  EXPECT_EQ(community->GetMyRank(), 4);
  EXPECT_EQ(community->GetMyScore(), 30);
  // Discards the requests made so far, so that the next check sees those of the fetch alone.
  TakeRequests();

  std::optional<CommunityManager::UsersData> found;
  const auto fetch = [&](std::string_view selection) {
    found.reset();
    server.Give(Success(selection));
    community->GetCommunityMembersData("", {10, 1, 5}, PickReference::Me, {"Common"},
                                       [&](const auto& data) { found = data; });
  };
  // The member's record is JSON inside a JSON string, so it has to be parsed a second time.
  const char* oneMember = R"({"8.app":"{\"appuid\":\"8.app\"}"})";
  fetch(oneMember);
  server.Give(Success(R"({"responses":[{"status":"success","data":{"l":12}}]})"));
  Step(4);
  EXPECT_THAT(TakeRequests(),
              ElementsAre(HasSubstr("b1/members?algorithm=rankRangeByMe&high=5&low=1&timeSpan=14400"),
                          "POST /batch"));
  // No batch answer is lined up this time. The section of 8.app is cached from the first fetch, so
  // one request is enough and the level is still 12.
  fetch(oneMember);
  Step(4);
  EXPECT_THAT(TakeRequests(), SizeIs(1));
  EXPECT_EQ(found.value().at("8.app")->GetUserData<quimbrell::NimbCommonData>()->Level, 12);

  // An empty selection arrives as an array, not as an object. The callback must still run, with an
  // empty map.
  fetch("[]");
  Step(4);
  EXPECT_THAT(found, Optional(IsEmpty()));
}

}  // namespace
