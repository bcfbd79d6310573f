#include <gmock/gmock.h>

#include "backend/sdk/Timestamp.h"
#include "backend/sdk/messages/MessagePayloads.h"
#include "clans/ClanSignals.h"
#include "clans/chat/ClanChatManager.h"
#include "clans/chat/ClanHelpManager.h"
#include "clans/chat/ClanMessageManager.h"
#include "clans/counters/ClanCounterManager.h"
#include "clans/manager/ClanJoinController.h"
#include "clans/manager/ClanManager.h"
#include "economy/tasks/TaskTraceService.h"
#include "engine/storage/Preferences.h"
#include "social/MessageManager.h"
#include "tests/backend/sdk/SdkTest.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

ScriptedServer::Answer Refused(int status, std::string_view code) {
  return {.status = status,
          .body = fmt::format(R"({{"status":"error","code":{},"message":"","error":{{"code":"{}"}}}})",
                              status, code)};
}

// A club line on the wire, as another member posted it.
std::string WireLine(std::string_view id, std::string_view text, std::string_view type = "ClanChatMessage") {
  const engine::Json line = {{"m", text}, {"typ", 0}, {"id", "9.app"}, {"name", "Bea"}, {"cd", ""}};
  return engine::Json{{"mid", id}, {"type", type}, {"from", "9.app"}, {"message", engine::PrintJson(line)}}
      .dump();
}

// The notice that the player was accepted into club 5, as the mailbox delivers it.
std::shared_ptr<NimbCore::NimbMessageInfo> AcceptedNotice() {
  auto accepted = std::make_shared<NimbCore::NimbClanSystemMessage>();
  accepted->ActorId = "9.app";
  accepted->ClanId = 5;
  accepted->SubType = static_cast<int>(ClanSystemMessageType::RequestAccept);
  return std::make_shared<NimbCore::NimbMessageInfo>("1800000000.000",
                                                     NimbCore::NimbMessageType::ClanSystemMessage, accepted,
                                                     "9.app", NimbCore::MessageState::New);
}

// The club managers against a server that says what the test lines up. The player is "7.app", in club 5.
class ClanManagersTest : public SdkTest {
 protected:
  void SetUp() override {
    StartAndTakeOver<ClanManager, ClanMessageManager, ClanHelpManager, ClanChatManager>();
    RunFor(1);
    TakeRequests();
  }

  engine::Ref<ClanManager> Clans() { return Get<ClanManager>(); }
  engine::Ref<ClanMessageManager> Chat() { return Get<ClanMessageManager>(); }

  void EnterClub(int type = 2) {
    server.Give(Success(R"({"id":5,"name":"Crumbs","howToJoin":"open"})"));
    Clans()->GetActiveClanInfo(NoClanReply<ClanPtr>());
    RunFor(1);
    server.Give(Success(fmt::format(R"({{"clanId":5,"userId":"7.app","type":{}}})", type)));
    Clans()->GetMyMemberInfo(NoClanReply<ClanMemberPtr>());
    RunFor(1);
    ASSERT_TRUE(Clans()->HasClan());
    TakeRequests();
  }

  // The first page of the club's board.
  void OpenBoard(const std::string& page = "[]") {
    server.Give(Success(page));
    Chat()->CheckMessages();
    RunFor(1);
    TakeRequests();
  }

  std::vector<std::string> BoxIds() {
    std::vector<std::string> ids;
    for (const auto& message : Chat()->MessageBox().GetMessages()) ids.push_back(message->MessageId);
    return ids;
  }

  void Say(const std::string& text, std::vector<std::string>& answered) {
    auto line = std::make_shared<NimbCore::NimbClanChatMessage>();
    line->message = text;
    line->id = "7.app";
    Chat()->SendClanMessage(
        line, NimbCore::NimbMessageType::ClanChatMessage,
        {lifetime, [&answered, this](const std::shared_ptr<NimbCore::NimbMessageInfo>& posted) {
           answered.push_back(posted->MessageId);
           boxAtAnswer = BoxIds();
         }});
  }

  // Says "hello", which the backend stores as `mid`, while another member's line `before` came just ahead of
  // it.
  void SayAfterAnotherLine(const std::string& mid, const std::string& before,
                           std::vector<std::string>& answered) {
    server.Give(Success(fmt::format(R"({{"mid":"{}"}})", mid)));
    server.Give(Success(fmt::format("[{}]", WireLine(before, "meanwhile"))));
    Say("hello", answered);
    RunFor(2);
  }

  std::vector<std::string> boxAtAnswer;
};

// Others' lines that were posted just before the player's own would be passed over by every later check,
// which asks only for what is newer than the newest line held.
TEST_F(ClanManagersTest, APostedLineWaitsForTheLinesBeforeItWhetherTheyComeOrNot) {
  EnterClub();
  OpenBoard(fmt::format("[{}]", WireLine("1800000100.000", "first")));
  std::vector<std::string> answered;
  SayAfterAnotherLine("1800000105.000", "1800000104.000", answered);
  EXPECT_THAT(TakeRequests(),
              ElementsAre("POST /apps/quimbrell/clans/5/messages",
                          "GET /apps/quimbrell/clans/5/messages?_cursor=1800000100&_limit=500"));
  EXPECT_THAT(answered, ElementsAre("1800000105.000"));
  EXPECT_THAT(boxAtAnswer, ElementsAre("1800000100.000", "1800000104.000", "1800000105.000"));

  // A load that fails still lets the line show.
  server.Give(Success(R"({"mid":"1800000110.000"})"));
  server.Give(Refused(403, "not-member"));
  Say("again", answered);
  RunFor(2);
  EXPECT_THAT(answered, ElementsAre("1800000105.000", "1800000110.000"));
  TakeRequests();
  Chat()->CheckMessages();
  RunFor(1);
  EXPECT_THAT(TakeRequests(), ElementsAre(HasSubstr("_cursor=1800000110&_limit=500")));
}

// The backend may give a posted line's id as a number; both kinds of post keep it as its text.
TEST_F(ClanManagersTest, APostsIdThatComesAsANumberIsKeptAsItsText) {
  EnterClub();
  std::vector<std::string> answered;
  const auto keep = [&answered](const std::shared_ptr<NimbCore::NimbMessageInfo>& posted) {
    answered.push_back(posted->MessageId);
  };
  auto line = std::make_shared<NimbCore::NimbClanChatMessage>();
  server.Give(Success(R"({"mid":1800000105})"));
  Chat()->SendClanMessage(line, NimbCore::NimbMessageType::ClanChatMessage, {lifetime, keep});
  RunFor(1);
  server.Give(Success(R"({"mid":1800000106})"));
  Chat()->SendMessageToClanUsers(line, NimbCore::NimbMessageType::ClanChatMessage, {lifetime, keep});
  RunFor(1);
  EXPECT_THAT(answered, ElementsAre("1800000105", "1800000106"));
}

TEST_F(ClanManagersTest, AnUnreadableLineIsLeftOutAndTheRestOfThePageShows) {
  EnterClub();
  const std::string page = fmt::format(
      "[{},{},{},{}]", WireLine("1800000001.000", "fine"), WireLine("1800000002.000", "odd", "Bogus"),
      R"({"mid":"1800000003.000","type":"ClanChatMessage","from":"9.app","message":"{\"typ\":\"loud\"}"})",
      WireLine("1800000004.000", "also fine"));
  OpenBoard(page);
  EXPECT_TRUE(Chat()->IsMessagesReady());
  EXPECT_THAT(BoxIds(), ElementsAre("1800000001.000", "1800000004.000"));
}

// Any member may post a line that this game cannot read. Below a full page it stays after the cursor and
// comes again with what follows it; a full page of them has no room for what follows, so there they move it
// too.
TEST_F(ClanManagersTest, AFullPageMovesTheCheckPastTheLinesItCannotRead) {
  EnterClub();
  OpenBoard(fmt::format("[{}]", WireLine("1800000000.000", "first")));
  const auto unreadable = [](int first, int count) {
    std::string page;
    for (int i = first; i < first + count; ++i)
      page += (i > first ? "," : "") + WireLine(fmt::format("{}.000", 1800000000 + i), "spam", "Bogus");
    return "[" + page + "]";
  };
  constexpr int full = ClanMessageManager::CheckPageSize;
  for (const std::string& page :
       {unreadable(1, 2), unreadable(1, full), fmt::format("[{}]", WireLine("1800000501.000", "after")),
        unreadable(502, full)}) {
    server.Give(Success(page));
    Chat()->CheckMessages();
    RunFor(1);
  }
  // A posted line fetches what came before it from the same cursor.
  std::vector<std::string> answered;
  SayAfterAnotherLine("1800002000.000", "1800001002.000", answered);

  EXPECT_THAT(TakeRequests(),
              ElementsAre(HasSubstr("_cursor=1800000000&"), HasSubstr("_cursor=1800000000&"),
                          HasSubstr("_cursor=1800000500&"), HasSubstr("_cursor=1800000501&"),
                          "POST /apps/quimbrell/clans/5/messages", HasSubstr("_cursor=1800001001&")));
  EXPECT_THAT(BoxIds(), ElementsAre("1800000000.000", "1800000501.000", "1800001002.000", "1800002000.000"));
}

TEST_F(ClanManagersTest, AJoinWhoseClubCannotBeReadReportsTheErrorAndAnnouncesNothing) {
  int joins = 0;
  Get<engine::SignalBus>()->Subscribe<ClanJoinSignal>(lifetime, [&] { ++joins; });
  std::vector<int> errors;
  int successes = 0;
  server.Give(Success(R"({"clanId":5,"userId":"7.app","type":2})"));
  server.Give(Refused(500, "unknown"), 6);
  Clans()->JoinAClan(5, {lifetime, [&](const ClanMemberPtr&) { ++successes; },
                         [&](const NimbCore::ApiException& error) { errors.push_back(error.ErrorCode); }});
  RunFor(5);
  EXPECT_THAT(errors, ElementsAre(500));
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(joins, 0);
  EXPECT_FALSE(Clans()->HasClan());
}

// A refresh whose batch failed as a whole answered none of its reads; the request list must not wait for one.
TEST_F(ClanManagersTest, AFailedRefreshLeavesTheRequestListReadable) {
  EnterClub(1);
  server.Give(Refused(400, "bad-request"));
  int refreshed = 0;
  Clans()->UpdateLocalClanInfo({lifetime, [&](const ClanDone&) { ++refreshed; }});
  RunFor(3);
  EXPECT_EQ(refreshed, 1);
  EXPECT_THAT(TakeRequests(), testing::Contains("POST /batch"));

  std::optional<std::size_t> count;
  server.Give(Success(
      R"({"items":[{"request":{"id":1,"clanId":5,"userId":"9.app","createTime":1,"status":"pending"},"data":{"l":41}}]})"));
  Clans()->GetClanJoinRequests({lifetime, [&](const ClanJoinRequestList& list) { count = list.size(); }},
                               false);
  RunFor(2);
  ASSERT_TRUE(count.has_value()) << "the read waited for one that never ends";
  EXPECT_EQ(*count, 1u);
  EXPECT_EQ(Clans()->CachedClanJoinRequests().at(0)->Data->Level, 41);
}

TEST_F(ClanManagersTest, RolesAreCheckedBeforeAnythingIsSent) {
  EnterClub(3);  // a moderator
  server.Give(Success(R"({"items":[{"member":{"clanId":5,"userId":"9.app","type":2}}]})"));
  Clans()->GetMyClanMembers(NoClanReply<ClanMemberList>(), false);
  RunFor(1);
  TakeRequests();
  struct Case {
    std::string name;
    std::function<void(NimbCore::ErrorCallback)> act;
    int status;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"kick", [&](auto error) { Clans()->RemoveMember("9.app", "", {lifetime, nullptr, error}); }, 403,
       "forbidden"},
      {"kick a stranger", [&](auto error) { Clans()->RemoveMember("8.app", "", {lifetime, nullptr, error}); },
       404, "route-not-found"},
      {"promote",
       [&](auto error) {
         Clans()->UpdateClanMemberType("9.app", "", ClanMemberType::Moderator, {lifetime, nullptr, error});
       },
       403, "forbidden"},
      {"edit",
       [&](auto error) { Clans()->UpdateClan(5, Core::Model::ClanRequest(), {lifetime, nullptr, error}); },
       403, "forbidden"},
      {"edit another club",
       [&](auto error) { Clans()->UpdateClan(6, Core::Model::ClanRequest(), {lifetime, nullptr, error}); },
       403, "forbidden"},
  };
  for (const Case& each : cases) {
    std::optional<NimbCore::ApiException> refusal;
    each.act([&](const NimbCore::ApiException& error) { refusal = error; });
    ASSERT_TRUE(refusal) << each.name;
    EXPECT_EQ(refusal->ErrorCode, each.status) << each.name;
    EXPECT_EQ(refusal->ErrorData->code, each.code) << each.name;
  }
  RunFor(1);
  EXPECT_THAT(TakeRequests(), testing::IsEmpty());

  // A moderator accepts.
  server.Give(Success(R"({"clanId":5,"userId":"8.app","type":2})"));
  std::optional<std::string> accepted;
  Clans()->AddMember("8.app", "",
                     {lifetime, [&](const ClanMemberPtr& member) { accepted = member->UserId(); }});
  RunFor(2);
  EXPECT_EQ(accepted, "8.app");
  EXPECT_THAT(TakeRequests(),
              ElementsAre("POST /apps/quimbrell/clans/5/members", HasSubstr("/users/8.app/messages"),
                          "GET /apps/quimbrell/clans/5/requests?schema=Common"));
}

TEST_F(ClanManagersTest, TheSixthApplicationWithdrawsTheOldestFirst) {
  std::string pending;
  for (int id = 1; id <= 5; ++id) {
    pending += fmt::format(
        R"({}{{"request":{{"id":{},"clanId":{},"userId":"7.app","createTime":1,"status":"pending"}}}})",
        id > 1 ? "," : "", id, 10 + id);
  }
  server.Give(Success(fmt::format(R"({{"items":[{}]}})", pending)));
  Clans()->GetMyClanJoinRequests(NoClanReply<ClanJoinRequestList>(), false);
  RunFor(1);
  ASSERT_EQ(Clans()->CachedUserClanJoinRequests().size(), 5u);
  TakeRequests();
  server.Give(Success(R"({"id":1,"clanId":11,"userId":"7.app","createTime":1,"status":"cancelled"})"));
  server.Give(Success(R"({"items":[]})"));
  server.Give(Success(R"({"id":6,"clanId":20,"userId":"7.app","createTime":2,"status":"pending"})"));
  std::optional<int> sent;
  Clans()->SendClanJoinRequest(20,
                               {lifetime, [&](const ClanJoinRequestPtr& request) { sent = request->Id(); }});
  RunFor(3);
  EXPECT_EQ(sent, 6);
  const auto requests = TakeRequests();
  ASSERT_GE(requests.size(), 3u);
  EXPECT_EQ(requests[0], "PATCH /apps/quimbrell/clans/11/requests/1");
  EXPECT_EQ(requests[2], "POST /apps/quimbrell/clans/20/requests");
}

TEST_F(ClanManagersTest, TheChatPagesBackwardsAndThenOnlyWhatIsNew) {
  EnterClub();
  std::string page;
  for (int i = 1; i <= 15; ++i)
    page += (i > 1 ? "," : "") + WireLine(fmt::format("18000000{:02}.000", i), fmt::format("line {}", i));
  OpenBoard("[" + page + "]");
  const auto chat = Get<ClanChatManager>();
  chat->ResetCursors();
  const auto ids = [](const ClanChatItems& items) {
    std::vector<double> times;
    for (const auto& item : items) times.push_back(item->Timestamp);
    return times;
  };
  const auto first = chat->GetChatContentsBefore(10);
  ASSERT_EQ(first.size(), 10u);
  EXPECT_EQ(first.front()->Timestamp, 1800000006);
  EXPECT_EQ(first.back()->Timestamp, 1800000015);
  EXPECT_TRUE(chat->GetChatContentsAfter(10).empty());
  EXPECT_THAT(ids(chat->GetChatContentsBefore(10)),
              ElementsAre(1800000001, 1800000002, 1800000003, 1800000004, 1800000005));
  EXPECT_TRUE(chat->GetChatContentsBefore(10).empty());

  server.Give(Success(fmt::format("[{}]", WireLine("1800000020.000", "new"))));
  Chat()->CheckMessages();
  RunFor(1);
  EXPECT_THAT(ids(chat->GetChatContentsAfter(10)), ElementsAre(1800000020));
}

// Only a running counter in the Active phase takes progress, and only for a task whose definition the action
// fits; a reply that reaches the goal reads the mailbox and the club again.
TEST_F(ClanManagersTest, ATracedActionProgressesTheRunningCountersThatItFits) {
  EnterClub();
  const auto counters = Get<ClanCounterManager>();
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const auto counter = [&](std::string id, std::string phase, std::int64_t start, std::string parameters) {
    return std::make_shared<ActiveClanCounter>(engine::FromJson<Core::Model::Counter>(fmt::format(
        R"({{"id":"{}","type":"Global","phase":"{}","startDate":{},"endDate":{},
            "tasks":[{{"index":0,"current":1,"goal":4,"data":{{"Id":9,"Type":{},"TaskParameters":{}}}}}]}})",
        id, phase, start, now + 3600, TaskTypeService::GetTaskType(TaskTypes::PayXStar)->Id, parameters)));
  };
  counters->activeClanCounterCollection = {
      counter("1", "Active", now - 10, R"([{"Key":"Area","Value":"2"}])"),
      counter("2", "New", now - 10, "[]"),      // help requests are never progressed
      counter("3", "Active", now + 600, "[]"),  // not begun
      counter("4", "Active", now - 10, R"([{"Key":"Area","Value":"3"}])"),  // for another area
  };
  int completed = 0;
  counters->OnComplete.Subscribe(lifetime, [&] { ++completed; });
  server.Give(Success(R"({"clanId":5,"counterId":"1","taskIndex":0,"current":4,"goal":4})"));
  server.Give(Success("[]"));
  server.Give(Success(R"({"id":5,"name":"Crumbs"})"));
  Get<TaskTraceService>()->DataInputForActiveTask(TaskTypes::PayXStar, {{"Target", "3"}, {"Area", "2"}});
  RunFor(2);
  const auto requests = TakeRequests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0], "PUT /apps/quimbrell/clans/5/counters/1/tasks/0/progress?force=1");
  EXPECT_EQ(engine::PrintJson(
                engine::ParseJson(server.Requests()[server.Requests().size() - requests.size()].body)),
            R"({"value":3})");
  EXPECT_EQ(counters->activeClanCounterCollection[0]->Tasks()[0].current, 4);
  EXPECT_EQ(completed, 1);
  EXPECT_THAT(requests, testing::Contains(HasSubstr("/users/7.app/messages")))
      << "the mailbox is read at once";
  EXPECT_THAT(requests, testing::Contains("GET /apps/quimbrell/users/7.app/clans"));
}

TEST_F(ClanManagersTest, HelpRequestsAreAskedOnceADayPolledAndTheirLivesKeptToFifteen) {
  EnterClub();
  server.Give(Success(R"({"items":[{"member":{"clanId":5,"userId":"9.app","type":2},"data":{"na":"Bea"}},
                                   {"member":{"clanId":5,"userId":"7.app","type":2},"data":{"na":"Me"}}]})"));
  Clans()->GetMyClanMembers(NoClanReply<ClanMemberList>(), false);
  RunFor(1);
  const auto help = Get<ClanHelpManager>();
  help->CheckCounters();  // the first look only takes what the counters hold
  ASSERT_TRUE(help->IsHelpReady());
  ASSERT_TRUE(help->IsHelpAvailable());
  TakeRequests();

  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const auto request = [&](std::string id, std::string creator) {
    return fmt::format(R"({{"id":"{}","type":"Request","phase":"New","from":{{"type":"user","id":"{}"}},
        "startDate":{},"endDate":{},"tasks":[{{"index":0,"current":0,"goal":5}}]}})",
                       id, creator, now, now + 86400);
  };
  server.Give(Success(request("21", "7.app")));
  std::optional<std::string> asked;
  help->CreateLifeRequest({lifetime, [&](const ActiveClanCounterPtr& counter) { asked = counter->Id(); }});
  RunFor(1);
  EXPECT_EQ(asked, "21");
  const std::string created = LastBody();
  EXPECT_THAT(created, HasSubstr(R"("type":"Request")"));
  EXPECT_THAT(created, HasSubstr(R"("Extra":{"UserName":)"));
  EXPECT_THAT(created, HasSubstr(R"("goal":5)"));
  EXPECT_THAT(created, HasSubstr(R"("maxAmountPerUser":5)"));
  EXPECT_FALSE(help->IsHelpAvailable()) << "once a day";

  int created_ = 0, updated = 0, deleted = 0;
  const auto bus = Get<engine::SignalBus>();
  bus->Subscribe<ClanHelpCreateSignal>(lifetime, [&] { ++created_; });
  bus->Subscribe<ClanHelpUpdateSignal>(lifetime, [&] { ++updated; });
  bus->Subscribe<ClanHelpDeletedSignal>(lifetime, [&] { ++deleted; });
  server.Give(
      Success(fmt::format("[{},{}]", request("22", "9.app"), R"({"id":"23","type":"Global","tasks":[]})")));
  help->CheckCounters();
  RunFor(1);
  EXPECT_EQ(created_, 1);
  EXPECT_EQ(deleted, 1) << "the player's own request no longer came back";
  EXPECT_EQ(help->GetActiveClanCounters().size(), 1u);
  server.Give(Success(fmt::format("[{}]", request("22", "9.app"))));
  help->CheckCounters();
  RunFor(1);
  EXPECT_EQ(updated, 1);

  server.Give(Success(R"({"deleted":["22"],"failed":[]})"));
  help->CancelRequest(help->GetActiveClanCounters().at(0), NoClanReply<ClanDone>());
  RunFor(1);
  EXPECT_TRUE(help->IsHelpAvailable()) << "cancelling ends the cooldown";

  const auto mail = Get<MessageManager>();
  for (int i = 0; i < 16; ++i) {
    auto life = std::make_shared<NimbCore::NimbClanHelpNotificationMessage>();
    life->message = "5";
    mail->messageCollection.AddMessage(std::make_shared<NimbCore::NimbMessageInfo>(
        fmt::format("{}.000", 1800000000 + i), NimbCore::NimbMessageType::ClanHelpNotificationMessage, life,
        "9.app", NimbCore::MessageState::New));
  }
  const auto lives = help->GetNotCollectedLifes();
  ASSERT_EQ(lives.size(), 15u);
  EXPECT_EQ(lives.front()->MessageId, "1800000001.000") << "the earliest went";
}

// The day's wait after asking holds while the player's own request runs, also where the game kept no timer
// for it: a game that ended before the timer was saved, or a request that landed without an answer.
TEST_F(ClanManagersTest, ThePlayersOwnRunningRequestHoldsTheDaysWaitWithoutItsTimer) {
  EnterClub();
  const auto help = Get<ClanHelpManager>();
  help->CheckCounters();
  ASSERT_TRUE(help->IsHelpAvailable());
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const auto own = [](std::int64_t start) {
    return fmt::format(R"([{{"id":"31","type":"Request","phase":"New","from":{{"type":"user","id":"7.app"}},
        "startDate":{},"endDate":{},"tasks":[{{"index":0,"current":0,"goal":5}}]}}])",
                       start, start + 86400);
  };
  server.Give(Success(own(now - 3600)));
  help->CheckCounters();
  RunFor(1);
  EXPECT_FALSE(help->IsHelpAvailable()) << "asked an hour ago";
  server.Give(Success(own(now - 86400 - 60)));
  help->CheckCounters();
  RunFor(1);
  EXPECT_TRUE(help->IsHelpAvailable()) << "its day is over";
}

// A help whose answer never came may have landed: the next poll that brings its request tells, and only then
// is it paid, once.
TEST_F(ClanManagersTest, AHelpWithoutAnAnswerIsPaidOnceThePollShowsItLandedAndNotOtherwise) {
  EnterClub();
  server.Give(Success(R"({"items":[{"member":{"clanId":5,"userId":"9.app","type":2},"data":{"na":"Bea"}},
                                   {"member":{"clanId":5,"userId":"7.app","type":2},"data":{"na":"Me"}}]})"));
  Clans()->GetMyClanMembers(NoClanReply<ClanMemberList>(), false);
  RunFor(1);
  const auto help = Get<ClanHelpManager>();
  help->CheckCounters();
  ASSERT_TRUE(help->IsHelpReady());
  // The asker hears of a help through a notice to their mailbox, which brings the life.
  const auto notices = [&] {
    return std::ranges::count_if(TakeRequests(), [](const std::string& line) {
      return line == "POST /apps/quimbrell/users/9.app/messages";
    });
  };
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const auto request = [now](std::string_view actors) {
    return fmt::format(R"([{{"id":"22","type":"Request","phase":"New","from":{{"type":"user","id":"9.app"}},
        "startDate":{},"endDate":{},"tasks":[{{"index":0,"current":1,"goal":5,"actors":{{{}}}}}]}}])",
                       now, now + 86400, actors);
  };
  const auto helpUnanswered = [&] {
    server.Give(Success(request("")));
    help->CheckCounters();
    RunFor(1);
    ASSERT_EQ(help->GetActiveClanCounters().size(), 1u);
    for (int i = 0; i < 6; ++i) server.Give({.delivery = ScriptedServer::Delivery::Truncated});
    std::optional<int> failed;
    help->AddToRequest(
        help->GetActiveClanCounters().at(0), 1,
        {lifetime, [](const auto&) {}, [&](const NimbCore::ApiException& e) { failed = e.ErrorCode; }});
    RunFor(60);
    ASSERT_EQ(failed, 599);
    EXPECT_TRUE(help->IsHelpUnanswered("22"));
    TakeRequests();
  };

  helpUnanswered();
  server.Give(Success(request("")));
  help->CheckCounters();
  RunFor(1);
  EXPECT_FALSE(help->IsHelpUnanswered("22")) << "it did not land, and may be given again";
  EXPECT_EQ(notices(), 0);

  helpUnanswered();
  server.Give(Success(request(R"("user:7.app":{"value":1})")));
  help->CheckCounters();
  RunFor(1);
  EXPECT_FALSE(help->IsHelpUnanswered("22"));
  EXPECT_EQ(notices(), 1) << "it landed: the helper is paid and the asker told";
  server.Give(Success(request(R"("user:7.app":{"value":1})")));
  help->CheckCounters();
  RunFor(1);
  EXPECT_EQ(notices(), 0) << "once";

  // A poll that fails meanwhile, as it does while the backend stays away, comes as no request at all and
  // tells nothing: the help is paid once a poll brings the request again.
  helpUnanswered();
  for (int i = 0; i < 6; ++i) server.Give({.delivery = ScriptedServer::Delivery::Truncated});
  help->CheckCounters();
  RunFor(60);
  EXPECT_TRUE(help->IsHelpUnanswered("22")) << "still waiting to be told";
  EXPECT_EQ(notices(), 0);
  server.Give(Success(request(R"("user:7.app":{"value":1})")));
  help->CheckCounters();
  RunFor(1);
  EXPECT_FALSE(help->IsHelpUnanswered("22"));
  EXPECT_EQ(notices(), 1) << "it had landed: the helper is paid and the asker told";
}

TEST_F(ClanManagersTest, TheEleventhJoinOfADayIsRefusedWhileCreatingAndApplyingGoOn) {
  const auto limit = Get<ClanJoinController>();
  limit->DailyJoinedClanCount = 10;
  std::optional<std::string> refusal;
  Clans()->JoinAClan(
      5, {lifetime, nullptr, [&](const NimbCore::ApiException& error) { refusal = *error.ErrorData->code; }});
  EXPECT_EQ(refusal, "too-many-clan-change");
  RunFor(1);
  EXPECT_THAT(TakeRequests(), testing::IsEmpty());
  EXPECT_TRUE(limit->CanICreate());
  EXPECT_TRUE(limit->CanISendJoinRequest());

  // Every club entered counts, also one that was created.
  limit->DailyJoinedClanCount = 9;
  Get<engine::SignalBus>()->Fire(ClanJoinSignal{nullptr, JoxLogReason::CLAN_CREATE});
  EXPECT_FALSE(limit->CanIJoin());
  EXPECT_EQ(engine::Preferences::GetInt(ClanJoinController::CountKey), 10);
}

// A create whose answer never came may have made the club. When the check of the player's club that follows
// gets no answer either, the club is asked for again as soon as the backend answers again, and found.
TEST_F(ClanManagersTest, AClubCheckWithoutAnAnswerIsAskedAgainOnceTheBackendAnswers) {
  ASSERT_FALSE(Clans()->HasClan());
  server.Give(noAnswer, 2);
  std::optional<int> failed;
  Clans()->CreateClan(
      "Outage Club", "", ClanJoinMethods::Open, "us", "en", "", {},
      {lifetime, nullptr, [&](const NimbCore::ApiException& error) { failed = error.ErrorCode; }});
  RunFor(60);
  ASSERT_EQ(failed, 599);
  EXPECT_THAT(TakeRequests(),
              ElementsAre("POST /apps/quimbrell/clans", "GET /apps/quimbrell/users/7.app/clans"));

  // The backend is back: the mailbox's check is answered, and the club is asked for at once.
  server.Give({});
  server.Give(Success(R"({"id":6,"name":"Outage Club","howToJoin":"open"})"));
  Get<MessageManager>()->CheckMessages();
  RunFor(2);
  EXPECT_THAT(TakeRequests(), testing::Contains("GET /apps/quimbrell/users/7.app/clans"));
  EXPECT_TRUE(Clans()->HasClan());
  // The club found is entered as a joined one is: its counters, and with them its help requests, are loaded.
  const auto requests = server.Requests();
  EXPECT_TRUE(std::ranges::any_of(requests, [](const ScriptedServer::Request& request) {
    return request.body.find("/clans/6/counters") != std::string::npos;
  }));
}

// A create whose answer never came may have made the club all the same. The read of the player's club that
// follows tells: where it finds none the creation has failed, and where it finds one of the name asked for
// the creation is done, and answered so, so that what it cost stays paid.
TEST_F(ClanManagersTest, ACreateWithoutAnAnswerIsDoneWhenTheReadAfterItFindsTheClub) {
  std::vector<JoxLogReason> announced;
  Get<engine::SignalBus>()->Subscribe<ClanJoinSignal>(
      lifetime, [&](const ClanJoinSignal& signal) { announced.push_back(signal.reason); });
  std::optional<int> failed;
  ClanPtr created;
  const auto create = [&] {
    failed.reset();
    Clans()->CreateClan("Outage Club", "", ClanJoinMethods::Open, "us", "en", "", {},
                        {lifetime, [&](const ClanPtr& clan) { created = clan; },
                         [&](const NimbCore::ApiException& error) { failed = error.ErrorCode; }});
    RunFor(10);
  };

  server.Give(noAnswer);
  server.Give(Success("{}"));
  create();
  EXPECT_EQ(failed, 599) << "not made";
  EXPECT_FALSE(created);
  EXPECT_FALSE(Clans()->HasClan());
  EXPECT_TRUE(announced.empty());
  EXPECT_THAT(TakeRequests(),
              ElementsAre("POST /apps/quimbrell/clans", "GET /apps/quimbrell/users/7.app/clans"));

  server.Give(noAnswer);
  server.Give(Success(R"({"id":6,"name":"Outage Club","howToJoin":"open"})"));
  create();
  EXPECT_FALSE(failed.has_value()) << "made, so not to be refunded";
  ASSERT_TRUE(created);
  EXPECT_EQ(created->Id(), 6);
  EXPECT_TRUE(Clans()->HasClan());
  EXPECT_THAT(announced, ElementsAre(JoxLogReason::CLAN_CREATE)) << "announced once, as a creation";
}

// A club screen that opens reads the player's club and the mailbox at once, and the mailbox may hold the
// notice that the player was accepted, which reads the club too. Both reads find the new club; it is
// announced once, and so counts once among the day's ten joins, whichever read answers first.
TEST_F(ClanManagersTest, AnAcceptanceFoundByTwoReadsCountsAsOneJoin) {
  ASSERT_FALSE(Clans()->HasClan());
  const auto limit = Get<ClanJoinController>();
  const int before = limit->DailyJoinedClanCount;
  int joins = 0;
  Get<engine::SignalBus>()->Subscribe<ClanJoinSignal>(lifetime, [&] { ++joins; });
  // The two reads, and the refresh that the first answer starts, in whatever order they arrive.
  server.Give(Success(R"({"id":5,"name":"Crumbs","howToJoin":"by_request"})"), 3);
  Clans()->RecheckActiveClan();
  Clans()->MessageArrived({AcceptedNotice()});
  RunFor(5);
  EXPECT_TRUE(Clans()->HasClan());
  EXPECT_EQ(joins, 1);
  EXPECT_EQ(limit->DailyJoinedClanCount, before + 1);
}

// An acceptance that came while the game was closed: the club is known from the game's start, unannounced,
// and the notice that arrives then announces it.
TEST_F(ClanManagersTest, AnAcceptanceNoticeAnnouncesTheClubKnownSinceTheStart) {
  EnterClub();
  int joins = 0;
  Get<engine::SignalBus>()->Subscribe<ClanJoinSignal>(lifetime, [&] { ++joins; });
  server.Give(Success(R"({"id":5,"name":"Crumbs","howToJoin":"open"})"));
  Clans()->MessageArrived({AcceptedNotice()});
  RunFor(3);
  EXPECT_EQ(joins, 1);
}

// A rename, which is paid for, whose answer never came may have been made all the same: the club's name then
// shows it, and the update is answered as done, so that the rename stays paid. A club that still bears its
// old name leaves the update failed.
TEST_F(ClanManagersTest, ARenameWithoutAnAnswerIsDoneWhenTheClubBearsTheNewName) {
  EnterClub(1);
  Core::Model::ClanRequest rename;
  rename.name = "Crumbs and more";
  std::optional<int> failed;
  ClanPtr updated;
  const auto update = [&] {
    failed.reset();
    Clans()->UpdateClan(5, rename,
                        {lifetime, [&](const ClanPtr& clan) { updated = clan; },
                         [&](const NimbCore::ApiException& error) { failed = error.ErrorCode; }});
    RunFor(5);
  };

  server.Give(noAnswer);
  server.Give(Success(R"({"id":5,"name":"Crumbs","howToJoin":"open"})"));
  update();
  EXPECT_EQ(failed, 599) << "not made";
  EXPECT_FALSE(updated);
  EXPECT_THAT(TakeRequests(),
              ElementsAre("PUT /apps/quimbrell/clans/5", "GET /apps/quimbrell/users/7.app/clans"));

  server.Give(noAnswer);
  server.Give(Success(R"({"id":5,"name":"Crumbs and more","howToJoin":"open"})"));
  update();
  EXPECT_FALSE(failed.has_value()) << "made, so not to be refunded";
  ASSERT_TRUE(updated);
  EXPECT_EQ(updated->Name(), "Crumbs and more");
  EXPECT_EQ(Clans()->CachedClanData()->Name(), "Crumbs and more");
}

}  // namespace
}  // namespace quimbrell
