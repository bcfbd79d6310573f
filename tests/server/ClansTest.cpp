/*
 * Starts a real server on a scratch folder for each test and drives its club routes over HTTP as
 * several logged-in players. A test sends requests through Player::Ask and reads the Answer,
 * taking the payload from Data() or the refusal from Code(). A player needs its url first, then
 * LogIn() for the id and cookie, then SetLevel(), because club requirements are checked against
 * the saved level. Time stands still until a test moves the fixture's now, which the server reads
 * as its clock; delayed acceptance, expiry and the grace period after a leave are reached that
 * way.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/storage/ScratchFolder.h"
#include "server/Server.h"

namespace {

using Json = nlohmann::json;
using testing::ElementsAre;

// A status of 0 means that no response came at all, so a dead connection fails a status check
// instead of passing for a refusal.
struct Answer {
  int status = 0;
  std::string body;

  // Throws when the body is not JSON or holds no data, which fails the test there and then. It is
  // meant for answers that are expected to succeed.
  Json Data() const { return Json::parse(body).at("data"); }
  // Parses without throwing, so an empty or non-JSON body gives an empty code and the test's own
  // comparison reports it. An error member, where there is one, has to be an object, since value()
  // throws on other types.
  std::string Code() const {
    const Json parsed = Json::parse(body, nullptr, false);
    return parsed.is_object() && parsed.contains("error") ? parsed["error"].value("code", "") : "";
  }
};

// A client of its own, so that the server is tested against the wire and not against the game.
struct Player {
  // Each call opens its own connection, so the cookie is what ties one player's requests together.
  Answer Ask(const std::string& method, const std::string& path, const std::string& body = "") const {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    request.set_header("Cookie", cookie);
    httplib::Client client(url);
    // Paths go out as they are written; callers pass query values through Encoded() themselves.
    client.set_url_encode(false);
    const httplib::Result result = client.send(request);
    return result ? Answer{result->status, result->body} : Answer();
  }
  // Taken when the body is a Json value. A null value would be sent as the text "null", so a
  // request without a body has to use the string overload.
  Answer Ask(const std::string& method, const std::string& path, const Json& body) const {
    return Ask(method, path, body.dump());
  }

  // Needs url to be set and the server to be running, because the result is read without a check.
  // The same uvid is sent for login and registration alike, so a new device name makes a new
  // player.
  void LogIn(const std::string& uvid) {
    httplib::Client client(url);
    const auto result =
        client.Post("/apps/login_or_register", Json{{"uvid", uvid}}.dump(), "application/json");
    id = Json::parse(result->body).at("data").at("user_id");
    const std::string line = result->get_header_value("Set-Cookie");
    // Keeps the name and value and drops the attributes: "a=b; Path=/" becomes "a=b". Without a
    // semicolon find() gives npos and the whole line is kept.
    cookie = line.substr(0, line.find(';'));
  }

  // Its saved level, which the club requirements read.
  void SetLevel(int level) const {
    // The answer is dropped, so a failed save shows up later, as a refused join or a missing
    // level. The name is made from the id: an id starting with 123 gives "P123".
    Ask("PUT", "/apps/quimbrell/users/" + id + "/data/Common",
        Json{{"l", level}, {"na", "P" + id.substr(0, 3)}});
  }

  // For reads that must succeed: Data() throws when the answer is an error.
  Json Read(const std::string& rest) const { return Ask("GET", "/apps/quimbrell/users/" + id + rest).Data(); }

  // Builds the path from its arguments alone; the player it is called on does not change it.
  std::string Club(std::int64_t clan, const std::string& rest = "") const {
    return fmt::format("/apps/quimbrell/clans/{}{}", clan, rest);
  }

  std::string url;
  std::string id;
  std::string cookie;
};

// Percent-encodes every byte but letters, digits, '-', '_' and '.', so the JSON in a filter
// survives as one query value: [{" becomes %5B%7B%22.
std::string Encoded(const std::string& text) {
  std::string out;
  // Unsigned, because isalnum() is undefined for negative values and a signed byte above 127 would
  // also be formatted with a minus sign.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
      out += static_cast<char>(c);
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

// The chat line is JSON inside a string inside JSON, so tests that read one back have to parse
// twice. The about id is the player the line speaks of, which for some kinds is not its writer.
Json Line(int kind, const std::string& about, const std::string& text = "") {
  const Json line = {{"m", text}, {"typ", kind}, {"id", about}, {"name", "Someone"}, {"cd", ""}};
  return {{"type", "ClanChatMessage"}, {"message", line.dump()}};
}

// A new folder and server for every test, so clubs, ids and mailboxes do not carry over from one
// to the next.
class ClubBackend : public testing::Test {
 protected:
  ClubBackend() {
    server.emplace(server::Options{.dataFolder = folder.Path(),
                                   .contentFolder = folder.Path() / "served",
                                   .clock = [this] { return now.load(); }});
    for (auto [player, device] : {std::pair{&ann, "ann"}, {&bob, "bob"}, {&cid, "cid"}}) {
      player->url = server->Url();
      player->LogIn(device);
      // Level 50 meets the 39 that Create() asks for but not the requirement of Star Chefs, and
      // the joining and search tests rely on both.
      player->SetLevel(50);
    }
  }

  // The backend's own clubs, by name.
  std::int64_t Seeded(const std::string& name) const {
    // The name is pasted into the filter as it is, so it must not hold quotes or backslashes.
    const Json found = ann.Ask("GET", "/apps/quimbrell/clans?filter=" +
                                          Encoded(R"([{"name":"name","op":"eq","value":")" + name + "\"}]"))
                           .Data();
    // 0 stands for "not found"; tests that depend on a club compare with it.
    return found["items"].empty() ? 0 : found["items"][0]["id"].get<std::int64_t>();
  }

  // The owner must not have a club yet. The emblem is sent as a string that holds JSON, not as a
  // nested object.
  std::int64_t Create(const Player& owner, const std::string& howToJoin = "open") const {
    const Answer created = owner.Ask("POST", "/apps/quimbrell/clans",
                                     Json{{"name", "Crumbs"},
                                          {"description", "Hello"},
                                          {"howToJoin", howToJoin},
                                          {"emblem", R"({"0":"2","1":"3","2":"4"})"},
                                          {"requirements", {{"level", 39}}}});
    // An EXPECT and not an ASSERT, since ASSERT macros return void and do not compile in a
    // function with a result. After a refusal, the missing data or id throws on the next line.
    EXPECT_EQ(created.status, 200) << created.body;
    return created.Data()["id"];
  }

  // Posts the player's own id. An owner accepts an applicant through the same route by posting the
  // applicant's id, which the tests write out by hand.
  Answer Join(const Player& player, std::int64_t clan) const {
    return player.Ask("POST", player.Club(clan, "/members"), Json{{"userId", player.id}});
  }

  Json Mailbox(const Player& player) const {
    return player.Ask("GET", "/apps/quimbrell/users/" + player.id + "/messages").Data();
  }

  // Declared before the server, as now is, so that both outlive it: members are destroyed in
  // reverse order, and the server works in the folder and calls the clock.
  engine::ScratchFolder folder;
  // Atomic because the server may read it from its own threads while the test moves it.
  std::atomic<double> now = 1'800'000'000;
  std::optional<server::Server> server;
  Player ann, bob, cid;
};

// Walks one club through its whole life, so each step builds on the roles left by the one before.
// In the type field 1 is the owner and 3 a moderator.
TEST_F(ClubBackend, RolesDecideWhoMayDoWhatAndTheOwnerLeavesItToTheSeniorModerator) {
  EXPECT_EQ(ann.Read("/clans").size(), 0u) << "no club is a successful empty answer";
  const std::int64_t clan = Create(ann);
  EXPECT_GT(clan, 0);
  const Json club = ann.Ask("GET", "/apps/quimbrell/users/" + ann.id + "/clans").Data();
  EXPECT_EQ(club["memberCount"], 1);
  EXPECT_EQ(club["requirements"]["level"], 39);
  ASSERT_EQ(Join(bob, clan).status, 200);
  ASSERT_EQ(Join(cid, clan).status, 200);

  const Json members = ann.Ask("GET", ann.Club(clan, "/members?schema=Common")).Data()["items"];
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]["member"]["type"], 1);
  EXPECT_EQ(members[0]["member"]["phase"], 0);
  // The level that SetLevel() saved comes back because the request names the Common schema.
  EXPECT_EQ(members[1]["data"]["l"], 50);
  EXPECT_FALSE(members[1]["data"].contains("ld")) << "only the name and level are shown to a club";

  // A plain member: chats, but neither edits, kicks, promotes nor sees requests.
  struct Case {
    std::string method, path;
    Json body;
  };
  // The kick is aimed at cid, since a DELETE of one's own id is a leave, which a plain member may
  // do.
  const std::vector<Case> ownerOnly = {
      {"PUT", "", {{"name", "Mine"}, {"howToJoin", "open"}}},
      {"DELETE", "/members/" + cid.id, nullptr},
      {"PUT", "/members/" + cid.id + "/type", {{"value", 3}}},
      {"GET", "/requests", nullptr},
  };
  for (const Case& each : ownerOnly) {
    // A case without a body goes out with an empty one. Passing its null Json on would send the
    // text "null".
    const Answer refused =
        bob.Ask(each.method, bob.Club(clan, each.path), each.body.is_null() ? "" : each.body.dump());
    EXPECT_EQ(refused.status, 403) << each.method << each.path;
    EXPECT_EQ(refused.Code(), "forbidden") << each.method << each.path;
  }

  // A moderator sees requests, but kicks nobody; there are two moderators at most.
  EXPECT_EQ(ann.Ask("PUT", ann.Club(clan, "/members/" + bob.id + "/type"), Json{{"value", 3}}).status, 200);
  EXPECT_EQ(bob.Ask("GET", bob.Club(clan, "/requests")).status, 200);
  EXPECT_EQ(bob.Ask("DELETE", bob.Club(clan, "/members/" + cid.id)).Code(), "forbidden");
  // The second moderator fills the last place, so dan's promotion below is refused although ann,
  // the owner, asks for it.
  EXPECT_EQ(ann.Ask("PUT", ann.Club(clan, "/members/" + cid.id + "/type"), Json{{"value", 3}}).status, 200);
  Player dan{.url = server->Url()};
  dan.LogIn("dan's device");
  dan.SetLevel(50);
  ASSERT_EQ(Join(dan, clan).status, 200);
  EXPECT_EQ(ann.Ask("PUT", ann.Club(clan, "/members/" + dan.id + "/type"), Json{{"value", 3}}).Code(),
            "forbidden");
  // Ownership cannot be handed out through this route: type 1 is an invalid value (400), not a
  // missing right (403).
  EXPECT_EQ(ann.Ask("PUT", ann.Club(clan, "/members/" + dan.id + "/type"), Json{{"value", 1}}).status, 400);

  // Outsiders read the club and its members, and nothing else.
  Player eve{.url = server->Url()};
  eve.LogIn("eve's device");
  // The same paths that give a plain member "forbidden" give an outsider "not-member", so the
  // client can tell the two apart.
  EXPECT_EQ(eve.Ask("GET", eve.Club(clan, "/members")).status, 200);
  for (const std::string& path : {"/messages", "/counters", "/requests"})
    EXPECT_EQ(eve.Ask("GET", eve.Club(clan, path)).Code(), "not-member") << path;

  // The owner leaves by deleting herself. Bob and cid are both moderators at the same clock
  // reading, with bob the first to join and to be promoted; dan is a plain member.
  ASSERT_EQ(ann.Ask("DELETE", ann.Club(clan, "/members/" + ann.id)).status, 200);
  const Json after = bob.Ask("GET", bob.Club(clan, "/members")).Data()["items"];
  EXPECT_EQ(after[0]["member"]["userId"], bob.id) << "the senior moderator";
  EXPECT_EQ(after[0]["member"]["type"], 1);
  // Bob leaves as owner, which passes the club on again, until dan leaves an empty one. The club
  // is then unknown even to the player who made it.
  for (const Player* each : {&bob, &cid, &dan}) each->Ask("DELETE", each->Club(clan, "/members/" + each->id));
  EXPECT_EQ(ann.Ask("GET", ann.Club(clan)).Code(), "invalid-clan-id")
      << "the last to leave takes the club away";
}

// The backend's own clubs each stand for one reason to refuse, so a single player at level 50 can
// meet them all in turn.
TEST_F(ClubBackend, JoiningAndApplyingGiveTheirOwnErrors) {
  const std::int64_t open = Seeded("Morning Crumbs");
  const std::int64_t byRequest = Seeded("Teapot Society");
  const std::int64_t full = Seeded("Full House");
  ASSERT_NE(full, 0);
  // A part of the name in lower case is enough to find Star Chefs, whose requirement is above
  // level 50.
  const std::int64_t high = ann.Ask("GET", "/apps/quimbrell/clans?filter=" +
                                               Encoded(R"([{"name":"name","op":"contains","value":"star"}])"))
                                .Data()["items"][0]["id"];
  EXPECT_EQ(Join(ann, full).Code(), "clan-is-full");
  EXPECT_EQ(Join(ann, high).Code(), "not-meet-requirements");
  EXPECT_EQ(Join(ann, byRequest).Code(), "must-send-request");
  EXPECT_EQ(Join(ann, 9999).Code(), "invalid-clan-id");
  EXPECT_EQ(ann.Ask("POST", ann.Club(byRequest, "/requests"), Json{{"userId", bob.id}}).Code(), "forbidden")
      << "nobody applies in another's name";
  // This request stays open until the join below. Ann has no club yet, so applying twice is
  // refused for the open request and not for membership.
  ASSERT_EQ(ann.Ask("POST", ann.Club(byRequest, "/requests"), Json{{"userId", ann.id}}).status, 200);
  EXPECT_EQ(ann.Ask("POST", ann.Club(byRequest, "/requests"), Json{{"userId", ann.id}}).Code(),
            "already-have-request");
  ASSERT_EQ(Join(ann, open).status, 200);
  EXPECT_EQ(Join(ann, open).Code(), "already-have-clan");
  EXPECT_EQ(ann.Read("/clans/requests?extend=1")["items"].size(), 0u) << "joining closes every request";

  // An owner accepts only who applied, and never into a full club.
  const std::int64_t mine = Create(bob, "by_request");
  EXPECT_EQ(bob.Ask("POST", bob.Club(mine, "/members"), Json{{"userId", cid.id}}).Code(), "no-request-found");
  ASSERT_EQ(cid.Ask("POST", cid.Club(mine, "/requests"), Json{{"userId", cid.id}}).status, 200);
  // Gives the two requests different times, so that "oldest first" has one right answer. Five
  // seconds is also too short for Teapot Society to accept by itself, which would close both
  // requests.
  now = now + 5;
  ASSERT_EQ(cid.Ask("POST", cid.Club(byRequest, "/requests"), Json{{"userId", cid.id}}).status, 200);
  const Json own = cid.Read("/clans/requests?extend=1")["items"];
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0]["request"]["clanId"], mine) << "oldest first";
  EXPECT_EQ(own[1]["data"]["name"], "Teapot Society");
  // Cid has two requests open, but the owner sees just the one made to this club.
  const Json pending = bob.Ask("GET", bob.Club(mine, "/requests?schema=Common")).Data()["items"];
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]["data"]["l"], 50);
  // Accepting closes the request to the other club too, as an open join does, so the list below is
  // empty and not one shorter.
  ASSERT_EQ(bob.Ask("POST", bob.Club(mine, "/members"), Json{{"userId", cid.id}}).status, 200);
  EXPECT_EQ(cid.Read("/clans/requests?extend=1")["items"].size(), 0u);
}

// The first call that needs the backend's own clubs makes them, and a refusal of that call undoes them with
// the rest of its work.
TEST_F(ClubBackend, TheBackendsOwnClubsAreThereAfterAFirstCallThatWasRefused) {
  // No club has this id. It is asked for before any search, so this refused call is the first one
  // in the test to reach the club routes.
  EXPECT_EQ(ann.Ask("GET", ann.Club(9999)).Code(), "invalid-clan-id");
  EXPECT_NE(Seeded("Morning Crumbs"), 0);
}

// Runs the clock past the waiting time: 5 seconds after applying ann still has no club, and at 35
// seconds she has one.
TEST_F(ClubBackend, TheBackendsOwnOwnerAcceptsAfterAWhileAndMembersHearOfEveryNewcomer) {
  const std::int64_t byRequest = Seeded("Teapot Society");
  ASSERT_EQ(ann.Ask("POST", ann.Club(byRequest, "/requests"), Json{{"userId", ann.id}}).status, 200);
  now = now + 5;
  EXPECT_EQ(ann.Read("/clans").size(), 0u);
  now = now + 30;
  // No call accepts the request. The read itself finds the waiting time over and already shows the
  // club.
  const Json club = ann.Read("/clans");
  EXPECT_EQ(club["id"], byRequest);
  const Json mail = Mailbox(ann);
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(mail[0]["type"], "ClanSystemMessage");
  // The system message tells its cases apart by st: 3 reaches an applicant who was accepted, 0
  // below reaches a member when someone else joins.
  EXPECT_EQ(Json::parse(mail[0]["message"].get<std::string>())["st"], 3);
  // A negative limit asks for the newest lines before the cursor. The cursor is put one second
  // ahead, here 1800000036, so that a line written at this very moment is still before it.
  const Json board =
      ann.Ask("GET", ann.Club(byRequest, "/messages?_cursor=" + std::to_string(now + 1) + "&_limit=-100"))
          .Data();
  ASSERT_GE(board.size(), 2u) << "the board is lived in";
  // The page still runs from old to new, so ann's joining line, the latest, stands last.
  EXPECT_EQ(Json::parse(board.back()["message"].get<std::string>())["typ"], 1);
  EXPECT_EQ(Json::parse(board.back()["message"].get<std::string>())["id"], ann.id);

  // Later newcomers are announced to the members who play, so that their lists are read again.
  const std::int64_t open = Create(bob);
  ASSERT_EQ(Join(cid, open).status, 200);
  const Json notice = Mailbox(bob);
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_EQ(Json::parse(notice[0]["message"].get<std::string>())["st"], 0);
  EXPECT_EQ(Mailbox(cid).size(), 0u) << "the newcomer hears nothing";
}

// Each refused line must leave no trace, because the paging checks at the end count exactly the
// three lines that were accepted.
TEST_F(ClubBackend, TheBoardTakesOnlyWhatItsWriterMaySay) {
  const std::int64_t clan = Create(ann);
  ASSERT_EQ(Join(bob, clan).status, 200);
  // The writer is a pointer to a fixture player, so the table holds no copies of the players. An
  // empty code marks a line that is accepted, and its code is not compared.
  struct Case {
    const Player* writer;
    Json body;
    int status;
    std::string code;
  };
  // The table separates three refusals: 403 for a line the writer may not say, 400 for a malformed
  // or foul one, and "not-member" for an outsider. The typ "0" and the 700-letter cases carry ids
  // that are not bob's and still expect 400, so shape and length are judged before the writer.
  const std::vector<Case> cases = {
      {&bob, Line(0, bob.id, "hello"), 200, ""},
      {&bob, Line(0, ann.id, "I am ann"), 403, "forbidden"},
      {&bob, Line(0, bob.id, "what the Fuck"), 400, "bad-words"},
      {&bob, Line(0, bob.id, "   "), 400, "malformed-request-body"},
      {&bob, Line(3, ann.id), 403, "forbidden"},
      {&bob, Line(1, bob.id), 200, ""},
      {&bob, Line(2, ann.id), 403, "forbidden"},
      {&bob, Line(7, bob.id), 400, "malformed-request-body"},
      {&cid, Line(0, cid.id, "hi"), 403, "not-member"},
      {&bob, {{"type", "GiftMessage"}, {"message", "{}"}}, 400, "malformed-request-body"},
      {&bob, {{"type", "ClanChatMessage"}, {"message", "not json"}}, 400, "malformed-request-body"},
      {&bob,
       {{"type", "ClanChatMessage"}, {"message", R"({"typ":"0","id":"x","name":"n"})"}},
       400,
       "malformed-request-body"},
      {&bob,
       {{"type", "ClanChatMessage"},
        {"message", Json{{"m", std::string(700, 'a')}, {"typ", 0}, {"id", ""}, {"name", ""}}.dump()}},
       400,
       "malformed-request-body"},
  };
  for (const Case& each : cases) {
    const Answer answer = each.writer->Ask("POST", each.writer->Club(clan, "/messages"), each.body);
    EXPECT_EQ(answer.status, each.status) << each.body.dump();
    if (!each.code.empty()) EXPECT_EQ(answer.Code(), each.code) << each.body.dump();
  }
  // Ann owns a club already, and that is reported before her foul name is looked at. Cid has none,
  // so the same kind of name gets as far as the word check.
  EXPECT_EQ(ann.Ask("POST", "/apps/quimbrell/clans", Json{{"name", "shitty"}, {"howToJoin", "open"}}).Code(),
            "already-have-clan");
  EXPECT_EQ(
      cid.Ask("POST", "/apps/quimbrell/clans", Json{{"name", "shit club"}, {"howToJoin", "open"}}).Code(),
      "bad-words");
  // Create() sends keys 0 to 2 with small numbers as strings, which is accepted. Each of these
  // departs from that in one way: the value 13, the key 3, an array, an object as a value, and
  // text that is not JSON.
  for (const std::string& emblem :
       {R"({"0":"13"})", R"({"3":"1"})", R"(["1"])", R"({"0":{"a":1}})", "nope"}) {
    EXPECT_EQ(cid.Ask("POST", "/apps/quimbrell/clans",
                      Json{{"name", "Fine"}, {"howToJoin", "open"}, {"emblem", emblem}})
                  .status,
              400)
        << emblem;
  }

  // A member's Leave line is taken just after the leave as well.
  ASSERT_EQ(bob.Ask("DELETE", bob.Club(clan, "/members/" + bob.id)).status, 200);
  // Bob is no longer a member here, but the clock has not moved since his leave. Ten minutes later
  // the same line is refused.
  EXPECT_EQ(bob.Ask("POST", bob.Club(clan, "/messages"), Line(2, bob.id)).status, 200);
  now = now + 600;
  EXPECT_EQ(bob.Ask("POST", bob.Club(clan, "/messages"), Line(2, bob.id)).Code(), "not-member");

  // Pages: newer than a cursor oldest first, or the newest before it.
  const Json all = ann.Ask("GET", ann.Club(clan, "/messages?_cursor=0&_limit=500")).Data();
  ASSERT_EQ(all.size(), 3u);
  // All three lines were written at one clock reading, so the mids have to keep them apart and in
  // order. From the middle one, one line lies on each side, and the cursor's own line is in
  // neither page.
  const std::string second = all[1]["mid"];
  EXPECT_EQ(ann.Ask("GET", ann.Club(clan, "/messages?_cursor=" + second + "&_limit=10")).Data().size(), 1u);
  const Json older = ann.Ask("GET", ann.Club(clan, "/messages?_cursor=" + second + "&_limit=-10")).Data();
  ASSERT_EQ(older.size(), 1u);
  EXPECT_EQ(older[0]["mid"], all[0]["mid"]);
}

// Wrong fields are dropped one by one: the level of 50 is kept although its neighbours cannot be
// used.
TEST_F(ClubBackend, ASavedCommonOfTheWrongShapeIsLeftOutOfWhatTheClubShows) {
  // Any client may save its Common: a null name and a tip level in words must not break the requests that
  // settle.
  ann.Ask("PUT", "/apps/quimbrell/users/" + ann.id + "/data/Common",
          Json{{"na", nullptr}, {"l", 50}, {"tl", "five"}});
  const std::int64_t byRequest = Seeded("Teapot Society");
  ASSERT_EQ(ann.Ask("POST", ann.Club(byRequest, "/requests"), Json{{"userId", ann.id}}).status, 200);
  // Past the waiting time, so the read below settles the request and has to use the broken name
  // for the joining line.
  now = now + 35;
  const Answer club = ann.Ask("GET", "/apps/quimbrell/users/" + ann.id + "/clans");
  ASSERT_EQ(club.status, 200) << club.body;
  EXPECT_EQ(club.Data()["id"], byRequest);
  const Json board =
      ann.Ask("GET", ann.Club(byRequest, "/messages?_cursor=" + std::to_string(now + 1) + "&_limit=-100"))
          .Data();
  ASSERT_FALSE(board.empty());
  // A null name becomes an empty string in the line, so readers can count on the field being text.
  EXPECT_EQ(Json::parse(board.back()["message"].get<std::string>())["name"], "");
  const Json members = ann.Ask("GET", ann.Club(byRequest, "/members?schema=Common")).Data();
  int shown = 0;
  // The club has members of its own, so ann's entry is picked out by id. Counting it keeps the
  // test from passing when she is missing from the list.
  for (const Json& item : members["items"]) {
    if (item["member"]["userId"] != ann.id) continue;
    EXPECT_EQ(item["data"], Json({{"l", 50}}));
    ++shown;
  }
  EXPECT_EQ(shown, 1);
}

// The results follow from the seeded clubs, which by rising memberCount are Teapot Society, Star
// Chefs, Morning Crumbs and Full House. Changing a seeded club changes these lists.
TEST_F(ClubBackend, SearchesCompareFilterOrderAndFillUp) {
  const auto names = [](const Json& items) {
    std::vector<std::string> found;
    for (const Json& club : items) found.push_back(club["name"]);
    return found;
  };
  // Sorts by memberCount unless told otherwise, because ElementsAre compares the order as well.
  const auto search = [&](const std::string& filter, const std::string& rest = "&_orderBy=memberCount:ASC") {
    return names(ann.Ask("GET", "/apps/quimbrell/clans?filter=" + Encoded(filter) + rest).Data()["items"]);
  };
  // Numbers are compared as numbers though they are sent as strings, and both ends are exclusive.
  EXPECT_THAT(search(R"([{"name":"memberCount","op":"lt","value":"7"}])"),
              ElementsAre("Teapot Society", "Star Chefs"));
  EXPECT_THAT(search(R"([{"name":"memberCount","op":"gt","value":"7"}])", "&_orderBy=memberCount:DESC"),
              ElementsAre("Full House", "Morning Crumbs"));
  EXPECT_THAT(search(R"([{"name":"howToJoin","op":"eq","value":"by_request"}])"),
              ElementsAre("Teapot Society"));
  EXPECT_THAT(search(R"([{"name":"language","op":"ne","value":"zh"}])"),
              ElementsAre("Star Chefs", "Full House"));
  EXPECT_THAT(search(R"([{"name":"name","op":"contains","value":"HOUSE"}])"), ElementsAre("Full House"));
  // With an empty filter the level in info does the choosing: at 50 Star Chefs drops out. It
  // counts instead of the saved level, for below ann, still saved at 50, gets that club by sending
  // 200.
  EXPECT_THAT(search("[]", "&_orderBy=memberCount:ASC&info=" + Encoded(R"({"level":50})")),
              ElementsAre("Teapot Society", "Morning Crumbs", "Full House"));
  // An unknown field, an unknown operator, a count that is no number, and an object in place of
  // the list. A filter that cannot be read is refused and not ignored, which would return every
  // club.
  for (const std::string& bad :
       {R"([{"name":"secret","op":"eq","value":"1"}])", R"([{"name":"name","op":"like","value":"a"}])",
        R"([{"name":"memberCount","op":"lt","value":"many"}])", "{}"}) {
    EXPECT_EQ(ann.Ask("GET", "/apps/quimbrell/clans?filter=" + Encoded(bad)).status, 400) << bad;
  }

  // Each group takes its count of what is left; the filler tops the answer up to the sum of the counts. The
  // groups are written as the game writes them, without the members that hold 0.
  const std::string groups = R"([
    {"filter":[{"name":"howToJoin","op":"eq","value":"open"}],"count":1},
    {"filter":[{"name":"howToJoin","op":"eq","value":"open"}],"count":1},
    {"filter":[{"name":"howToJoin","op":"eq","value":"by_invite"}],"count":3},
    {"filter":[{"name":"memberCount","op":"lt","value":"30"}],"filler":1}])";
  const Answer answer = ann.Ask("GET", "/apps/quimbrell/clans/multisearch?filterlist=" + Encoded(groups) +
                                           "&_orderBy=memberCount:ASC&info=" + Encoded(R"({"level":200})"));
  ASSERT_EQ(answer.status, 200) << answer.body;
  const Json found = answer.Data()["items"];
  EXPECT_THAT(names(found), ElementsAre("Star Chefs", "Morning Crumbs", "Teapot Society")) << found.dump();
  // Pasted in as raw JSON: a fraction, a number too large for any integer type, and a string. A
  // filler has to be a whole number.
  for (const std::string& filler : {"1.5", "1e300", "\"1\""}) {
    const std::string group =
        R"([{"filter":[{"name":"howToJoin","op":"eq","value":"by_invite"}],"count":1,"filler":)" + filler +
        "}]";
    EXPECT_EQ(ann.Ask("GET", "/apps/quimbrell/clans/multisearch?filterlist=" + Encoded(group)).status, 400)
        << filler;
  }
}

// The clock stays still until the expiry checks at the end, where it jumps by just over a week.
TEST_F(ClubBackend, CountersCountUpToTheirGoalAndEndAtTheirTime) {
  const std::int64_t clan = Create(ann);
  ASSERT_EQ(Join(bob, clan).status, 200);
  // One task with a goal of 5 and a share of 1 per member. The counter lives a week (604800
  // seconds), longer than its endDate of one day. The casts send the times as whole numbers, since
  // now is a double.
  const Json request = {
      {"type", "Request"},
      {"data", {{"Id", 0}, {"Extra", {{"UserName", "Ann"}}}}},
      {"phase", "New"},
      {"exp", static_cast<std::int64_t>(now + 604800)},
      {"startDate", static_cast<std::int64_t>(now.load())},
      {"endDate", static_cast<std::int64_t>(now + 86400)},
      {"tasks", {{{"goal", 5}, {"current", 0}, {"conditions", {{"maxAmountPerUser", 1}}}}}}};
  const Answer created = ann.Ask("POST", ann.Club(clan, "/counters"), request);
  ASSERT_EQ(created.status, 200) << created.body;
  const Json counter = created.Data();
  // The extra parentheses keep the preprocessor from splitting the braces at their commas into
  // several macro arguments.
  EXPECT_EQ(counter["from"], (Json{{"type", "user"}, {"id", ann.id}}));
  EXPECT_EQ(counter["data"]["Extra"]["UserName"], "Ann");
  EXPECT_EQ(counter["tasks"][0]["index"], 0);
  const std::string id = counter["id"];
  const std::string progress = "/counters/" + id + "/tasks/0/progress";

  // Bob sends 3, but the share of 1 cuts it down.
  const Json once = bob.Ask("PUT", bob.Club(clan, progress), Json{{"value", 3}}).Data();
  EXPECT_EQ(once["current"], 1) << "a member's share is one";
  // Forcing lifts the share but not the goal: 1 + 9 would be 10 and is held at 5. Bob's own entry
  // below therefore reads 5, the amount counted and not the amount sent.
  EXPECT_EQ(bob.Ask("PUT", bob.Club(clan, progress + "?force=1"), Json{{"value", 9}}).Data()["current"], 5)
      << "forced, it still stops at the goal";
  const Json task = bob.Ask("GET", bob.Club(clan, "/counters/" + id + "/tasks/0")).Data();
  EXPECT_EQ(task["actors"]["user:" + bob.id]["value"], 5);
  // Zero, a number in a string, and no value at all: progress has to be a positive number.
  for (const Json& bad : {Json{{"value", 0}}, Json{{"value", "1"}}, Json::object()})
    EXPECT_EQ(bob.Ask("PUT", bob.Club(clan, progress), bad).status, 400) << bad.dump();
  EXPECT_EQ(
      bob.Ask("PUT", bob.Club(clan, "/counters/" + id + "/tasks/4/progress"), Json{{"value", 1}}).status,
      404);
  EXPECT_EQ(cid.Ask("PUT", cid.Club(clan, progress), Json{{"value", 1}}).Code(), "not-member");
  // A share as large as the client may write it, beyond any whole number of the backend's, limits nothing.
  for (const Json& share : {Json(2147483648), Json(4294967297), Json(18446744073709551615u)}) {
    Json roomy = request;
    roomy["tasks"][0]["conditions"]["maxAmountPerUser"] = share;
    const std::string path =
        "/counters/" + ann.Ask("POST", ann.Club(clan, "/counters"), roomy).Data()["id"].get<std::string>();
    EXPECT_EQ(
        bob.Ask("PUT", bob.Club(clan, path + "/tasks/0/progress"), Json{{"value", 3}}).Data()["current"], 3)
        << share;
    // Removed again, so that the list is empty once the first counter is deleted below.
    ann.Ask("DELETE", ann.Club(clan, path));
  }

  EXPECT_EQ(bob.Ask("DELETE", bob.Club(clan, "/counters/" + id)).Code(), "forbidden") << "only its creator";
  EXPECT_EQ(ann.Ask("DELETE", ann.Club(clan, "/counters/" + id)).Data()["deleted"], Json::array({id}));
  EXPECT_EQ(ann.Ask("GET", ann.Club(clan, "/counters")).Data().size(), 0u);

  ASSERT_EQ(ann.Ask("POST", ann.Club(clan, "/counters"), request).status, 200);
  // One second past exp. Reading the list is enough for the counter to be gone; nobody deletes it.
  now = now + 604801;
  EXPECT_EQ(ann.Ask("GET", ann.Club(clan, "/counters")).Data().size(), 0u) << "gone at its time";
  // A member may read her own counters, and having none is an empty array. Asking for another
  // member's is refused even to the owner.
  EXPECT_EQ(ann.Ask("GET", ann.Club(clan, "/members/" + ann.id + "/counters")).Data(), Json::array());
  EXPECT_EQ(ann.Ask("GET", ann.Club(clan, "/members/" + bob.id + "/counters")).status, 403);
  EXPECT_EQ(ann.Ask("POST", ann.Club(clan, "/counters"), Json{{"type", "Request"}, {"tasks", Json::array()}})
                .status,
            400);
}

// The same message is sent twice, and nothing but bob's membership changes between the two.
TEST_F(ClubBackend, HelpReachesOnlyAFellowMember) {
  const std::int64_t clan = Create(ann);
  // The club's id travels as text in msg, inside a message that is itself a string of JSON.
  const Json help = {{"type", "ClanHelpNotificationMessage"},
                     {"message", Json{{"msg", std::to_string(clan)}, {"name", "Bob"}, {"cd", ""}}.dump()}};
  const std::string annsMailbox = "/apps/quimbrell/users/" + ann.id + "/messages";
  EXPECT_EQ(bob.Ask("POST", annsMailbox, help).Code(), "not-member");
  ASSERT_EQ(Join(bob, clan).status, 200);
  EXPECT_EQ(bob.Ask("POST", annsMailbox, help).status, 200);
}

// Unlike in the roles test nobody is promoted, so the time of joining decides who follows the
// owner.
TEST_F(ClubBackend, WithoutModeratorsTheSeniorMemberTakesOverAndAKickedMemberIsAnnouncedByTheOwner) {
  const std::int64_t clan = Create(ann);
  ASSERT_EQ(Join(bob, clan).status, 200);
  // Makes bob the senior by a minute; with equal times the test would not show that seniority
  // counts.
  now = now + 60;
  ASSERT_EQ(Join(cid, clan).status, 200);
  ASSERT_EQ(ann.Ask("DELETE", ann.Club(clan, "/members/" + ann.id)).status, 200);
  const Json members = bob.Ask("GET", bob.Club(clan, "/members")).Data()["items"];
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0]["member"]["userId"], bob.id);
  EXPECT_EQ(members[0]["member"]["type"], 1);

  ASSERT_EQ(bob.Ask("DELETE", bob.Club(clan, "/members/" + cid.id)).status, 200);
  // Kind 3 speaks of the removed player and not of the writer. Bob may write it as owner, while
  // the board test refuses it to him as a plain member.
  EXPECT_EQ(bob.Ask("POST", bob.Club(clan, "/messages"), Line(3, cid.id)).status, 200);
  EXPECT_EQ(cid.Ask("GET", "/apps/quimbrell/users/" + cid.id + "/clans").Data(), Json::object())
      << "the removed player reads no club, and so learns of it";
}

}  // namespace
