#include "backend/api/endpoints/AppEndpoints.h"
#include "backend/api/endpoints/ClanEndpoints.h"
#include "backend/api/endpoints/CounterEndpoints.h"
#include "backend/api/endpoints/DataEndpoints.h"
#include "backend/api/endpoints/EventEndpoints.h"
#include "backend/api/endpoints/LeagueEndpoints.h"
#include "backend/api/endpoints/LogEndpoints.h"
#include "backend/api/endpoints/PaymentEndpoints.h"
#include "backend/api/endpoints/SocialEndpoints.h"
#include "backend/api/endpoints/UserEndpoints.h"
#include "tests/backend/api/ApiTest.h"

namespace Core::Api {
namespace {

using namespace Model;
using Client::ApiException;

constexpr std::nullopt_t none = std::nullopt;

class Endpoints : public ApiTest {
 protected:
  // The headers that the operation added, without those of the transport and of HTTP itself.
  static std::string OwnHeaders(const ScriptedServer::Request& request) {
    const std::set<std::string> common = {"Host",       "Accept",       "Content-Length", "Content-Type",
                                          "User-Agent", "X-Request-ID", "REMOTE_ADDR",    "REMOTE_PORT",
                                          "LOCAL_ADDR", "LOCAL_PORT"};
    std::set<std::string> lines;
    for (const auto& [name, value] : request.headers.Lines()) {
      if (!common.contains(name)) lines.insert(name + "=" + value);
    }
    return fmt::format("{}", fmt::join(lines, " "));
  }

  DataApi data{client};
  TmpdataApi tmpdata{client};
  AppsApi apps{client};
  BatchApi batch{client};
  HealthApi health{client};
  UsersApi users{client};
  LogApi logs{client};
  AnalysisApi analysis{client};
  PaymentApi payment{client};
  ListsApi lists{client};
  MessagesApi messages{client};
  ClanApi clans{client, 0};
  ClanCounterRequestsApi counters{client};
  ClanMemberCounterRequestsApi memberCounters{client};
  ClanLabeledCounterRequestsApi labeledCounters{client};
  EventApi events{client};
  LeaderboardApi leaderboards{client};
  ScoresApi scores{client};
  SeasonApi seasons{client};
  LeagueApi leagues{client};
  LeaguegroupApi leagueGroups{client};
};

TEST_F(Endpoints, SendWhatTheBackendExpects) {
  const struct {
    std::function<void()> call;
    std::string line, body, headers;
  } cases[] = {
      {[&] { data.GetDataAsync("a1", "u 1", reply); }, "POST /apps/user_data", "", "appid=a1 uid=u 1"},
      {[&] { data.GetData("a", "u"); }, "GET /apps/a/users/u/data"},
      {[&] { data.GetPartialDataAsync("a", "u 1/{x}", "咖", none, reply); },
       "GET /apps/a/users/u%201%2F%7Bx%7D/data/%E5%92%96"},
      {[&] { data.GetPartialDataAsync("a", "u", "Common", "l,na", reply); },
       "GET /apps/a/users/u/data/Common?fields=l%2Cna"},
      {[&] {
         data.UpdateDataAsync("a", "u", "Skin",
                              std::vector{PatchRequest{.path = "/l", .op = "remove", .value = 66}}, reply);
       },
       "PATCH /apps/a/users/u/data/Skin", R"([{"path":"/l","op":"remove","value":66}])"},
      {[&] { tmpdata.SetUserTmpDataAsync("a", "u", "gifts", UserTmpData{.value = "x"}, reply); },
       "PUT /apps/a/users/u/tmpdata/gifts", R"({"value":"x"})"},
      {[&] { apps.GetAppSettingsAsync("a1", reply); }, "POST /apps/settings", "", "user_id=a1"},
      {[&] { apps.GetAppSettings("a1"); }, "GET /apps/a1/settings"},
      {[&] { apps.GetAppAsync("a1", ".beta", reply); }, "GET /apps/a1.beta"},
      {[&] {
         batch.SendBatchRequestsAsync(BatchRequest{.requests = {{{.method = "GET", .path = "/health"}}}},
                                      reply);
       },
       "POST /batch", R"({"requests":[{"method":"GET","path":"/health"}]})"},
      {[&] { Blocking(health, &HealthApi::GetHealthAsync); }, "GET /health"},

      {[&] {
         users.LoginOrRegister(
             UserRequest{.uvid = "v", .deviceModel = "m", .deviceName = "n", .channel = "c"}, lifetime, {});
       },
       "POST /apps/login_or_register", R"({"uvid":"v","deviceModel":"m","deviceName":"n","channel":"c"})"},
      {[&] { users.UpdataUserAllData(UserAllDataUpdate{.uvid = "v", .all_data = "d"}); },
       "POST /apps/user_data_update", R"({"uvid":"v","all_data":"d"})"},
      {[&] { users.CreateUserAsync(UserRequest{}, "a", reply); }, "POST /apps/create_user", "{}"},
      {[&] { users.GetUserDetailsAsync("a", "u", reply); }, "POST /apps/details", "", "user_id=u"},
      {[&] { users.GetUserDetails("a", "u"); }, "GET /apps/a/users/u/details"},
      {[&] { users.CreateAuxUserAsync("a", "u", "aux", none, reply); },
       "POST /apps/a/auxiliaries/aux/users/u"},
      {[&] {
         users.TrackCustomEventAsync("a", "u", AdtrackingCustomEvent{._event = "e", .value = 0.1f}, reply);
       },
       "POST /adtrackers/event/apps/a/users/u", R"({"event":"e","value":0.1})"},
      {[&] { users.UpdateRefAsync("a", "u", Referrer{._ref = ReferrerInfo{}}, reply); },
       "POST /apps/a/users/u/details/ref", R"({"ref":{}})"},
      {[&] { users.UpdateTypeAsync("a", "u", "tester", reply); }, "PUT /apps/a/users/u/details/type",
       R"("tester")"},
      {[&] { users.UpdateStatusAsync("a", "u", "banned", reply); }, "PUT /apps/a/users/u/banned"},

      {[&] { logs.StateLogAsync(std::vector<StateLog>(), reply); }, "POST /log/gamelog/state", "[]"},
      {[&] { logs.FlashLogAsync(std::vector{DevLogEntry{.line = 0, .extra = Json::object()}}, reply); },
       "POST /log/devlog/flash", R"([{"line":0,"extra":{}}])"},
      {[&] { analysis.GetActionDetailsAsync("a", "t", "d", "0", 20.0, reply); },
       "GET /actions/a.t/details/d?offset=0&limit=20"},
      {[&] { payment.GetOrdersAsync("{\n}", reply); }, "GET /orders?OrderSearch=%7B%0A%7D"},
      {[&] { payment.GetPackagesAsync("a", none, 5, none, none, "coin", none, none, "google", reply); },
       "POST /charge_packages", R"({"country":"CN"})"},
      {[&] { payment.OnPellacorPay({.user_id = "u1", .money = "6", .coin = "60"}, reply); },
       "POST /apps/vaskel_pay", "",
       "coin=60 countryCode=CN currency=CNY money=6 pay_channel=pellacor user_id=u1"},

      {[&] { lists.GetListDataAsync("a", "u", "friends", "Common", "", reply); },
       "GET /apps/a/users/u/lists/friends/data/Common?fields="},
      {[&] { lists.DeleteListAsync("a", "u", "friends", "x,y", none, "fb", reply); },
       "DELETE /apps/a/users/u/lists/friends?appuids=x%2Cy&vid=fb"},
      {[&] { messages.GetMessagesAsync("a", "u", "1.5", "1.5", "100", reply); },
       "GET /apps/a/users/u/messages?after=1.5&_cursor=1.5&_limit=100"},
      {[&] { messages.GetClanMessagesAsync("a", "7", none, "-20", reply); },
       "GET /apps/a/clans/7/messages?_limit=-20"},
      {[&] {
         messages.PostMessageToAllClanUsersAsync("a", "7", MessageRequest{.type = "t", .message = "m"},
                                                 reply);
       },
       "POST /apps/a/clans/7/users/messages", R"({"type":"t","message":"m"})"},

      {[&] { clans.GetClanListAsync("a", "[]", none, "name:ASC", 0, none, reply); },
       "GET /apps/a/clans?filter=%5B%5D&_orderBy=name%3AASC&random=0"},
      {[&] { clans.UpdateClanMemberTypeAsync(SingleIntUpdate{.value = 3}, "a", 7, "u", reply); },
       "PUT /apps/a/clans/7/members/u/type", R"({"value":3})"},
      {[&] {
         clans.UpdateJoinRequestToClanAsync(ClanJoinRequestPatchRequest{.status = "rejected"}, "a", 7, 9,
                                            reply);
       },
       "PATCH /apps/a/clans/7/requests/9", R"({"status":"rejected"})"},
      {[&] { clans.TouchClan("a", "7", lifetime, {}, {}); }, "POST /apps/a/clans/7/touch"},
      {[&] { counters.ClanCounterTaskProgressAsync(ProgressRequest{.value = 1}, "a", 7, "c1", 0, 0, reply); },
       "PUT /apps/a/clans/7/counters/c1/tasks/0/progress?force=0", R"({"value":1})"},
      {[&] { memberCounters.DeleteMemberCountersAsync("c1,c2", "a", 7, "u", reply); },
       "DELETE /apps/a/clans/7/members/u/counters/batch?cids=c1%2Cc2"},
      {[&] { labeledCounters.GetClanLabeledCountersAsync("abc", 7, "event", reply); },
       "GET /apps/abc/clans/7/labeled-counters/event/counters"},

      {[&] { events.AddEventMemberAsync(EventMemberJoinRequest{.memberId = "u"}, "a", "3", "users", reply); },
       "POST /apps/a/events/3/users", R"({"memberId":"u"})"},
      {[&] { events.GetOwnerEventsAsync("a", "clans", 5'000'000'000, 0, none, none, reply); },
       "GET /apps/a/clans/5000000000/events?_limit=0"},
      {[&] {
         leaderboards.UpdateLeaderboardsMemberAsync("a", "lb", "u", VoteLeaderboardRequest{.points = 0},
                                                    reply);
       },
       "PUT /apps/a/leaderboards/lb/members/u", R"({"points":0})"},
      {[&] {
         leaderboards.GetLeaderboardsMembersAsync("a", "u", "lb", "random", none, none, none, none, "5", none,
                                                  reply);
       },
       "GET /apps/a/users/u/leaderboards/lb/members?algorithm=random&count=5"},
      {[&] { scores.SetScoreAsync("abc", "u1", "lb", none, reply); },
       "POST /apps/abc/users/u1/leaderboards/lb/scores"},
      {[&] { seasons.GetSeasonsAsync("abc", 20, 40, none, reply); },
       "GET /apps/abc/seasons?_limit=20&_offset=40"},
      {[&] { leagues.GetLeaguesAsync("abc", none, none, "level", reply); },
       "GET /apps/abc/leagues?_orderBy=level"},
      {[&] { leagueGroups.GetLeagueGroupAsync("abc", "12", reply); }, "GET /apps/abc/league-groups/12"},
  };
  server.Give({.body = "null"}, std::size(cases));
  for (const auto& [call, line, body, headers] : cases) {
    SCOPED_TRACE(line);
    call();
    Step();
    const ScriptedServer::Request sent = server.Requests().back();
    EXPECT_EQ(sent.method + " " + sent.target, line);
    EXPECT_EQ(sent.body, body.empty() ? "" : Json::parse(body).dump(2));
    EXPECT_EQ(sent.headers.First("Content-Type"), body.empty() ? Text() : "application/json");
    EXPECT_EQ(OwnHeaders(sent), headers);
  }
  EXPECT_EQ(server.Requests().size(), std::size(cases));
  EXPECT_TRUE(errors.empty());
}

TEST_F(Endpoints, NameTheFirstMissingArgumentAndSendNothing) {
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { data.GetPartialDataAsync(none, none, "s", none, reply); },
       "'appid' when calling GetPartialData"},
      {[&] { data.SetPartialDataAsync("a", "u", "s", Json(), reply); }, "'body' when calling SetPartialData"},
      {[&] { data.UpdateDataAsync("a", "u", "s", none, reply); }, "'requests' when calling UpdateData"},
      {[&] { apps.UpdateAppAsync("a", none, none, reply); }, "'section' when calling UpdateApp"},
      {[&] { users.GetUserDetailsAsync(none, "u", reply); }, "'appid' when calling GetUserDetails"},
      {[&] { users.CreateAuxUserAsync("a", none, none, none, reply); },
       "'userID' when calling CreateAuxUser"},
      {[&] { users.LoginOrRegister(none, lifetime, {}); }, "'body' when calling LoginOrRegister"},
      {[&] { analysis.GetActionsAsync("a", "t", "0", none, reply); }, "'limit' when calling GetActions"},
      {[&] { payment.GetOrdersAsync(none, reply); }, "'orderSearch' when calling GetOrders"},
      {[&] { clans.UpdateClanMemberTypeAsync(none, none, 7, "u", reply); },
       "'body' when calling UpdateClanMemberType"},
      {[&] { clans.TouchClan("a", none, lifetime, {}, {}); }, "'clanid' when calling TouchClan"},
      {[&] { memberCounters.DeleteMemberCountersAsync(none, none, 7, "u", reply); },
       "'cids' when calling DeleteMemberCounters"},
  };
  for (const auto& [call, text] : cases) {
    EXPECT_THAT(call, testing::ThrowsMessage<ApiException>("Missing required parameter " + text));
  }
  Step();
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(Endpoints, WordARefusalAsTheirGroupDoes) {
  const Reply<Json> untyped = reply;
  const std::pair<std::function<void()>, std::string> cases[] = {
      {[&] { data.SetPartialDataAsync("a", "u", "s", Json::object(), reply); }, "SetPartialData: why"},
      {[&] { seasons.GetNextSeasonAsync("a", reply); }, "GetNextSeason: why"},
      {[&] { clans.TouchClan("a", "7", lifetime, {}, *untyped.error); }, "Touch clan: why"},
      {[&] { users.LoginOrRegister(UserRequest{}, lifetime, {}, *untyped.error); }, "LoginOrRegister: why"},
      {[&] { data.UpdateDataAsync("a", "u", "s", std::vector<PatchRequest>(), reply); }, "UpdateData: "},
      {[&] { events.GetCurrentEventAsync("a", reply); }, "GetCurrentEvent: "},
      {[&] { leaderboards.GetMemberInfoAsync("a", "u", "lb", "m", reply); }, "GetMemberInfo: "},
      {[&] { labeledCounters.GetClanLabeledCounterAsync("a", 7, "event", "c", reply); },
       "GetClanLabeledCounter: "},
      {[&] { scores.GetUserScoresAsync("a", "u", reply); }, "GetUserScores: "},
  };
  server.Give({404, "why"}, std::size(cases));
  for (const auto& [call, text] : cases) {
    errors.clear();
    call();
    Step();
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].what(), "Error calling " + text);
    EXPECT_EQ(errors[0].ErrorCode, 404);
    EXPECT_EQ(errors[0].ErrorContent, "why");
  }
  EXPECT_TRUE(results.empty());
}

TEST_F(Endpoints, ClanCallsAreNeverSentAgain) {
  server.Give({503});
  server.Give({.delivery = ScriptedServer::Delivery::Truncated});
  clans.GetClanAsync("a", 7, reply);
  clans.GetClanAsync("a", 7, reply);
  RunFor(40);
  EXPECT_EQ(server.Requests().size(), 2u);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].ErrorCode, 503);
  EXPECT_EQ(errors[1].ErrorCode, 599);
}

}  // namespace
}  // namespace Core::Api
