/*
 * Runs the server in the test's own process, or as a built program in one case, and checks its
 * answers over HTTP. The fixture gives each test a fresh data folder, a clock that the test moves
 * by hand, and two players who log in through the real login route and then send their session
 * cookie with each request. Replies come wrapped, so most checks unwrap the data part, while
 * refusals are checked by status. The data folder outlives a restart of the server inside a test,
 * which is how persistence and changed settings are checked. Profile sign-in goes through helpers
 * that get a token first and then link it to an account.
 */
#include "server/Server.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <csignal>
#include <thread>

#include "engine/storage/File.h"
#include "engine/storage/ScratchFolder.h"

namespace {

using engine::File;
using Json = nlohmann::json;

// A status of 0 means that no HTTP reply came at all; the test of the failed accept polls on that.
struct Answer {
  int status = 0;
  std::string body;
  httplib::Headers headers;

  // Throws if the body is not JSON or has no "data", which fails the test. Cases that expect a
  // refusal therefore look at the status and not at this.
  Json Data() const { return Json::parse(body).at("data"); }
};

// A client of its own, so that the server is tested against the wire and not against the game.
struct Player {
  // Opens a new client for each request, so nothing is carried between calls except the cookie
  // kept in this struct. Headers passed in are sent beside the cookie and do not replace it.
  Answer Ask(const std::string& method, const std::string& path, const std::string& body = "",
             httplib::Headers headers = {}) const {
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.body = body;
    request.headers = std::move(headers);
    request.set_header("Cookie", cookie);
    httplib::Client client(url);
    // The path must go out as written: the tests send escapes such as %2C, %2E%2E and even a
    // broken %ff% to see how the server decodes them.
    client.set_url_encode(false);
    const httplib::Result result = client.send(request);
    return result ? Answer{result->status, result->body, result->headers} : Answer();
  }

  // Replaces both the id and the session, so a second call can move a player to another account.
  // The request still carries the cookie of the earlier login, if there was one.
  void LogIn(const std::string& uvid) {
    const Answer answer = Ask("POST", "/apps/login_or_register", Json{{"uvid", uvid}}.dump());
    // An answer without data throws here, before the header is looked up.
    id = answer.Data().at("user_id");
    const std::string line = answer.headers.find("Set-Cookie")->second;
    // Keeps the name and value and drops the attributes: "session=abc; Path=/" becomes
    // "session=abc".
    cookie = line.substr(0, line.find(';'));
  }

  // The id already ends in ".quimbrell", and the rest starts with a slash and may carry a query.
  std::string Path(const std::string& rest) const { return "/apps/quimbrell/users/" + id + rest; }
  // For reads that must succeed; a refused one throws in Data().
  Json Read(const std::string& rest) const { return Ask("GET", Path(rest)).Data(); }

  std::string url;
  std::string id;
  std::string cookie;
};

// The inner message is a string that holds JSON, not a nested object.
const std::string gift = R"({"type":"GiftMessage","message":"{}"})";

class Backend : public testing::Test {
 protected:
  Backend() { Start(); }

  // May be called again within a test. emplace destroys the running server before it builds the
  // next, so the two never have the data folder open together, and the new one finds what the old
  // one left there.
  void Start(std::string overrides = "") {
    server.emplace(server::Options{.dataFolder = folder.Path(),
                                   .contentFolder = folder.Path() / "served",
                                   .overrides = std::move(overrides),
                                   .clock = [this] { return now.load(); }});
    // Read anew on each start, since another server may listen on another port. The logins that
    // follow use the same device names as before and so come back to the same accounts.
    ann.url = bob.url = server->Url();
    ann.LogIn("ann's device");
    bob.LogIn("bob's device");
  }

  // The folder and the clock are declared before the server because members are destroyed in
  // reverse order: the server goes first, while its files and the clock it reads still exist.
  engine::ScratchFolder folder;
  // Seconds since the epoch. Atomic because the server reads it from its own threads while the
  // test changes it.
  std::atomic<double> now = 1'800'000'000;
  std::optional<server::Server> server;
  Player ann;
  Player bob;
};

// What the game does on the desktop in place of the vendor's sign-in screen: chooses a profile.
std::string SignInToFacebook(const Player& device, const std::string& profile) {
  // The profile need not be the device's own: the tests with two devices sign one in as the
  // other's profile to reach that account.
  return device.Ask("POST", "/fb/login", Json{{"id", profile}, {"permissions", {"public_profile"}}}.dump())
      .Data()
      .at("access_token");
}

std::string ProfileOf(const Player& player) { return player.id.substr(0, player.id.find('.')); }

// Signs in with the player's own profile and links it; gives the token.
std::string ConnectFacebook(const Player& player) {
  const std::string token = SignInToFacebook(player, ProfileOf(player));
  const Json link = Json{{"uvid", ProfileOf(player) + ".fb"}, {"token", token}};
  // "add" is the answer for a profile that no account holds yet. One that belongs to another
  // account gives "merge" instead, so this helper suits a player's first link only.
  EXPECT_EQ(player.Ask("PUT", player.Path("/vendorusers"), link.dump()).Data().at("action"), "add");
  return token;
}

TEST_F(Backend, AnswersANewPlayersStart) {
  EXPECT_THAT(ann.id, testing::MatchesRegex("[1-9][0-9]{9}\\.quimbrell"));
  EXPECT_NE(ann.id, bob.id);

  // The account is named in a header, not in the body, and has to be the caller's own.
  const Answer details = ann.Ask("POST", "/apps/details", "", {{"user_id", ann.id}});
  EXPECT_EQ(details.headers.find("x-timestamp")->second, "1800000000");
  EXPECT_EQ(details.Data()["apps"], Json::array({{{"appuid", ann.id}, {"cntc", "CN"}}}));

  // Written after the server has started, so the settings must take the file's text when they are
  // asked for. It arrives as a string, not as a nested object.
  File::Write(folder.Path() / "served/version.json", R"({"Android":"abc"})");
  // The conversion to a map of strings throws if a single setting is of another type, so this line
  // is a check too.
  std::map<std::string, std::string> settings = ann.Ask("POST", "/apps/settings").Data();
  EXPECT_EQ(settings["1.25"], R"({"Android":"abc"})");
  EXPECT_TRUE(Json::parse(settings["versionCheckGgl"]).contains("minVer"));
  // The setting is a full address on this server; without the server's own part at the front, what
  // remains is the path that Ask takes.
  EXPECT_EQ(ann.Ask("GET", settings["storeUrlGgl"].substr(ann.url.size())).status, 200);

  Json sections = ann.Ask("POST", "/apps/user_data", "", {{"uid", ann.id}}).Data();
  EXPECT_EQ(sections["Common"]["l"], 1);
  EXPECT_EQ(sections["Inventory"]["sc"]["3"], 5);
  EXPECT_TRUE(ann.Ask("POST", "/charge_packages", "{}").Data().at(0).at("appData").is_string());
}

TEST_F(Backend, AnswersAHealthProbeWithoutALogin) {
  // A player with neither id nor cookie, so the answer cannot depend on a session.
  const Answer health = Player{.url = ann.url}.Ask("GET", "/health");
  EXPECT_EQ(health.status, 200);
  EXPECT_EQ(Json::parse(health.body)["status"], "success");
}

TEST_F(Backend, GivesTheAppSettingsByEitherRoute) {
  EXPECT_EQ(ann.Ask("GET", "/apps/quimbrell/settings").Data(), ann.Ask("POST", "/apps/settings").Data());
  // The app's name in the path is checked: another one is unknown, even to a player who is logged
  // in.
  EXPECT_EQ(ann.Ask("GET", "/apps/other/settings").status, 404);
}

TEST_F(Backend, KeepsEachKindOfLogUnderItsOwnRouteOnly) {
  for (const char* route : {"/log/devlog/flash", "/log/devlog/js", "/log/devlog/php", "/log/gamelog/access",
                            "/log/gamelog/action", "/log/gamelog/calc", "/log/gamelog/diff",
                            "/log/gamelog/payment", "/log/gamelog/state", "/log/user/register"}) {
    // The count is of the array's entries, whatever they hold: the empty object counts as well.
    EXPECT_EQ(ann.Ask("POST", route, R"([{"app":"quimbrell"},{}])").Data(), Json::parse(R"({"received":2})"))
        << route;
  }
  // "state" is a kind of gamelog and "flash" one of devlog, so it is the pair of route and kind
  // that must match, not the kind alone.
  for (const char* route : {"/log/gamelog/other", "/log/devlog/state", "/log/user/flash"}) {
    EXPECT_EQ(ann.Ask("POST", route, "[]").status, 404) << route;
  }
}

TEST_F(Backend, AnUnreadableDatabaseIsSetAsideAndThePlayerKeepsTheirId) {
  const std::string id = ann.id;
  // The server has to let go of the database before the file is overwritten under it.
  server.reset();
  const std::string rubbish(5000, 'x');
  File::Write(folder.Path() / "backend.sqlite", rubbish);
  Start();
  // Start logged the same device in while the database file held nothing but rubbish, so the id
  // cannot have been read from that file.
  EXPECT_EQ(ann.id, id);
  // The damaged file is moved aside whole, byte for byte, and not deleted.
  EXPECT_EQ(File::Read(folder.Path() / "backend.sqlite.damaged"), rubbish);
}

TEST_F(Backend, PatchesApplyWholeOrNotAtAll) {
  const std::string path = ann.Path("/data/Inventory");
  ann.Ask("PUT", path, R"({"sc":{"1":10,"3":5}})");
  // More lenient than standard JSON Patch: "replace" creates the missing /bs and /bs/4, a "remove"
  // may carry a value, which is ignored, and removing a path that does not exist is no error.
  ann.Ask("PATCH", path,
          R"([{"op":"replace","path":"/bs/4","value":2},{"op":"remove","path":"/sc/3","value":66},
                             {"op":"remove","path":"/not/there"}])");
  // The first step alone would succeed. The second fails because /bs/4 is the number 2 and can
  // have no member "x", and then the removal of /sc must not be kept either.
  EXPECT_EQ(
      ann.Ask("PATCH", path, R"([{"op":"remove","path":"/sc"},{"op":"add","path":"/bs/4/x","value":1}])")
          .status,
      400);
  EXPECT_EQ(ann.Read("/data/Inventory"), Json::parse(R"({"sc":{"1":10},"bs":{"4":2}})"));
  // %2C is decoded to the comma between the field names, and "na", which a new player does not
  // have, is left out instead of being given as null.
  EXPECT_EQ(ann.Read("/data/Common?fields=l%2Cna"), Json::parse(R"({"l":1})"));
}

TEST_F(Backend, TemporaryDataLivesForItsTimeToLive) {
  // The value holds a quote and SQL text and must come back character for character.
  ann.Ask("PUT", ann.Path("/tmpdata/gifts"), R"({"value":"'); DROP TABLE slots; --","ttl":30})");
  now += 29;
  // The ttl that is read back is the time left: 30 - 29 = 1.
  EXPECT_EQ(ann.Read("/tmpdata/gifts"), Json::parse(R"({"value":"'); DROP TABLE slots; --","ttl":1})"));
  // 404 and not 403, since bob asks under his own path: the same key belongs to each player
  // separately.
  EXPECT_EQ(bob.Ask("GET", bob.Path("/tmpdata/gifts")).status, 404);
  // At an age of exactly 30 seconds the entry is gone, so the limit itself is already outside its
  // life.
  now += 1;
  EXPECT_EQ(ann.Ask("GET", ann.Path("/tmpdata/gifts")).status, 404);
}

TEST_F(Backend, MessageIdsRiseEvenAfterDeletionAndWithTheClockSetBack) {
  // All three are posted within one second of the clock, so they differ only in the part after the
  // point: .000, .001 and .002.
  for (int i = 0; i < 3; ++i) bob.Ask("POST", ann.Path("/messages"), gift);
  // "after" leaves out the id it names, so a page of one starts at .001.
  Json page = ann.Read("/messages?after=1800000000.000&_limit=1");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]["mid"], "1800000000.001");
  EXPECT_EQ(page[0]["from"], bob.id);

  // This is bob's own mailbox, where there is no such message. ann's message of that id must
  // survive, and it is the first of the two found at the end.
  bob.Ask("DELETE", bob.Path("/messages?mids=1800000000.000"));
  ann.Ask("DELETE", ann.Path("/messages?mids=1800000000.001%2C1800000000.002"));
  // A new id made from the clock alone would now sort below the deleted ones, and a reader that
  // asks for what came after its last id would miss the message.
  now -= 1000;
  bob.Ask("POST", ann.Path("/messages"), gift);
  // This one carries an expiry and is gone by the time of the read, so the page holds only .000
  // and .003.
  bob.Ask("POST", ann.Path("/messages"), R"({"type":"GiftMessage","message":"{}","exp":"5"})");
  now += 5;
  page = ann.Read("/messages?after=0");
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[1]["mid"], "1800000000.003");
}

TEST_F(Backend, OnlyStaffPostSupportNewspaperAndPaymentMessages) {
  // Restarts the server over the same folder with bob on the staff list; his id was taken before
  // the restart and is still his after it.
  Start(Json{{"staff", Json::array({bob.id})}}.dump());
  // Types are given by name or by number, and both forms have to be held back.
  for (const char* type : {"SupportMessage", "NewspaperMessage", "PaymentSupportMessage", "Payment",
                           "order_update", "7", "15"}) {
    const std::string body = Json{{"type", type}, {"message", "{}"}}.dump();
    // ann is refused even in her own mailbox: what counts is who posts, not whose mailbox it is.
    EXPECT_EQ(ann.Ask("POST", ann.Path("/messages"), body).status, 403) << type;
    EXPECT_EQ(bob.Ask("POST", ann.Path("/messages"), body).status, 200) << type;
  }
  EXPECT_EQ(bob.Ask("POST", "/apps/details", "", {{"user_id", bob.id}}).Data()["apps"][0]["sdt"], "staff");
}

TEST_F(Backend, ARepeatedRequestGetsItsFirstAnswerAndHasNoSecondEffect) {
  const httplib::Headers id = {{"X-Request-ID", "A"}};
  const Answer first = bob.Ask("POST", ann.Path("/messages"), gift, id);
  // The whole body is compared, so an answer made afresh for a second message would show.
  EXPECT_EQ(bob.Ask("POST", ann.Path("/messages"), gift, id).body, first.body);
  // Another player's use of the same id is a request of its own.
  EXPECT_EQ(ann.Ask("GET", ann.Path("/messages"), "", id).Data().at(0).at("from"), bob.id);
  EXPECT_EQ(ann.Read("/messages").size(), 1u);
}

TEST_F(Backend, ABatchAnswersEachCallUnderTheCallersRights) {
  // The body of an inner call is a string of JSON, just as it would be sent alone.
  const Json requests = {{{"method", "POST"}, {"path", "/log/gamelog/action"}, {"body", "[{},{}]"}},
                         {{"method", "GET"}, {"path", bob.Path("/messages")}},
                         {{"method", "GET"}, {"path", ann.Path("/data/Common?fields=l,x")}}};
  Json responses = ann.Ask("POST", "/batch", Json{{"requests", requests}}.dump()).Data()["responses"];
  EXPECT_EQ(responses[0]["status"], "success");
  // One refused call does not fail the batch: it has its own code, and its error envelope lies
  // under its own "data", while the calls around it are carried out.
  EXPECT_EQ(responses[1]["code"], 403);
  EXPECT_EQ(responses[1]["data"]["error"]["code"], "forbidden");
  EXPECT_EQ(responses[2]["data"], Json::parse(R"({"l":1})"));
}

// A post names only its receiver: the sender is the caller, whatever the body says, also within a batch, and
// a batch's staff-only type is refused as a lone post is.
TEST_F(Backend, APostIsFromItsCallerWhateverItsBodyNames) {
  // Names ann as the sender and bob as the receiver, the reverse of what the request really is.
  const std::string forged =
      Json{{"type", "GiftMessage"}, {"message", "{}"}, {"from", ann.id}, {"appuid", bob.id}}.dump();
  EXPECT_EQ(bob.Ask("POST", ann.Path("/messages"), forged).status, 200);
  const Json requests = {{{"method", "POST"}, {"path", ann.Path("/messages")}, {"body", forged}},
                         {{"method", "POST"},
                          {"path", ann.Path("/messages")},
                          {"body", Json{{"type", "SupportMessage"}, {"message", "{}"}}.dump()}}};
  const Json responses = bob.Ask("POST", "/batch", Json{{"requests", requests}}.dump()).Data()["responses"];
  // The first inner post goes through with its forged names ignored; the staff type after it is
  // refused on its own.
  EXPECT_EQ(responses[0]["code"], 200);
  EXPECT_EQ(responses[1]["code"], 403);
  const Json mail = ann.Read("/messages");
  // The lone post and the one from the batch. The refused type has left nothing behind.
  ASSERT_EQ(mail.size(), 2u);
  for (const Json& message : mail) {
    EXPECT_EQ(message["from"], bob.id);
    EXPECT_EQ(message["appuid"], ann.id);
  }
}

TEST_F(Backend, ServesFilesOfManyBlocksWholeAndTyped) {
  std::string bundle(300'001, '\0');
  // The pattern repeats every 251 bytes, a prime, starting 0, 138, 25. It does not line up with
  // blocks of 1024 or 4096 bytes, so a block that is lost, doubled or swapped changes the content.
  // The odd length also leaves a short block at the end.
  for (std::size_t i = 0; i < bundle.size(); ++i) bundle[i] = static_cast<char>(i * 7919 % 251);
  File::Write(folder.Path() / "served/Android/big", bundle);
  File::Write(folder.Path() / "served/Android/empty", "");
  // Has no cookie: content and pages are given without a login.
  const Player stranger{.url = ann.url};

  const Answer big = stranger.Ask("GET", "/content/Android/big");
  EXPECT_EQ(big.status, 200);
  // Compared as a bool so that a failure prints the size and not 300,001 bytes of data.
  EXPECT_TRUE(big.body == bundle) << big.body.size();
  EXPECT_EQ(big.headers.find("Content-Type")->second, "application/octet-stream");
  EXPECT_EQ(big.headers.find("Content-Length")->second, "300001");
  // An empty file is still a file: 200 with no body, not 404.
  const Answer empty = stranger.Ask("GET", "/content/Android/empty");
  EXPECT_EQ(empty.status, 200);
  EXPECT_EQ(empty.body, "");
  const Answer page = stranger.Ask("GET", "/pages/privacypolicy.html");
  EXPECT_EQ(page.body, File::Read(server::Options::BesideProgram("backend/pages/privacypolicy.html")));
  EXPECT_EQ(page.headers.find("Content-Type")->second, "text/html; charset=utf-8");
  EXPECT_EQ(stranger.Ask("GET", "/content/Android/missing").status, 404);
}

TEST_F(Backend, RefusesMalformedAndUnauthorisedRequestsWithTheErrorEnvelope) {
  // Also makes served/Android a folder, which the table below asks for as if it were a file and
  // must get 404.
  File::Write(folder.Path() / "served/Android/levels", "bundle");
  const Player stranger{.url = ann.url, .cookie = "session=guessed"};
  // Both ranges start beyond the six bytes of the file; the server answers with the whole file and
  // not with a range error.
  EXPECT_EQ(stranger.Ask("GET", "/content/Android/levels", "", {{"Range", "bytes=900-901,999-"}}).body,
            "bundle");

  // Well-formed JSON nested 100,000 deep. At about 200,000 bytes it is far smaller than the 5 MiB
  // body of the 413 case, so it is the depth that is refused. A parser that calls itself for each
  // level could run out of stack on it.
  const std::string deep = "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
  // 401 is for a session or token that is missing or unknown, 403 for a known caller on someone
  // else's data or a path that leaves the served folders, 400 for a request that cannot be read,
  // 404 for what does not exist and 413 for a body that is too long. Rows that leave out the body
  // or headers get empty ones. The caller is a reference, so the players must outlive the table.
  const struct {
    int status;
    const Player& caller;
    std::string method, path, body;
    httplib::Headers headers;
  } cases[] = {
      {401, stranger, "POST", "/apps/settings"},
      {401, stranger, "GET", ann.Path("/data/Common")},
      {401, stranger, "POST", ann.Path("/messages"), gift},
      {403, bob, "POST", "/apps/details", "", {{"user_id", ann.id}}},
      {403, bob, "POST", "/apps/user_data", "", {{"uid", ann.id}}},
      {403, bob, "GET", ann.Path("/data/Inventory")},
      {403, bob, "PUT", ann.Path("/data/Common"), "{}"},
      {403, bob, "PATCH", ann.Path("/data/Common"), "[]"},
      {403, bob, "GET", ann.Path("/tmpdata/gifts")},
      {403, bob, "GET", ann.Path("/messages")},
      {403, bob, "DELETE", ann.Path("/messages?mids=1")},
      {403, bob, "GET", ann.Path("/lists/friends")},
      {403, bob, "POST", ann.Path("/lists/friends"), R"({"vid":"fb","lst":["1"]})"},
      {403, bob, "GET", ann.Path("/details")},
      {403, bob, "PUT", ann.Path("/vendorusers"), R"({"uvid":"1.fb"})"},
      {403, bob, "POST", ann.Path("/vendorusers/merge"), R"({"uvid":"1.fb"})"},
      {403, bob, "PUT", ann.Path("/tmpdata/gifts"), R"({"value":"x"})"},
      {403, bob, "DELETE", ann.Path("/tmpdata/gifts")},
      {403, bob, "POST", ann.Path("/lists/friends/members"), R"({"list":{"appuid":["1"]}})"},
      {403, bob, "DELETE", ann.Path("/lists/friends?appuids=1")},
      {401, bob, "PUT", bob.Path("/vendorusers"), R"({"uvid":"1.fb","token":"guessed"})"},
      {401, stranger, "POST", "/apps/login_or_register", R"({"uvid":"1.fb"})"},
      {400, stranger, "POST", "/fb/login", R"({"id":"../1"})"},
      {404, stranger, "POST", "/fb/login", R"({"id":"1"})"},
      {400, bob, "PUT", bob.Path("/vendorusers"), R"({"uvid":"1.anon"})"},
      {400, bob, "POST", bob.Path("/lists/friends"), R"({"vid":"fb","lst":"1"})"},
      {400, bob, "POST", bob.Path("/lists/friends"), R"({"vid":"F B","lst":["1"]})"},
      {400, bob, "GET", bob.Path("/messages?_limit=-x")},
      {403, stranger, "GET", "/content/../backend.sqlite"},
      {403, stranger, "GET", "/content/%2E%2E%2Fbackend.sqlite"},
      {403, stranger, "GET", "/pages/%2Fetc%2Fpasswd"},
      {404, stranger, "GET", "/content/Android"},
      {404, ann, "GET", "/nowhere/%ff%"},
      {404, ann, "GET", "/apps/other/users/" + ann.id + "/messages"},
      {404, ann, "POST", "/apps/quimbrell/users/nobody/messages", gift},
      {400, stranger, "POST", "/apps/login_or_register", "{\"uvid\":"},
      {400, stranger, "POST", "/apps/login_or_register", "{\"uvid\":7}"},
      {400, stranger, "POST", "/apps/login_or_register", "{\"uvid\":\"\"}"},
      {400, ann, "PUT", ann.Path("/data/Common"), deep},
      {400, ann, "PUT", ann.Path("/data/Common"), "{\"na\":\"\xff\"}"},
      {400, ann, "PATCH", ann.Path("/data/Common"), "[1]"},
      {400, ann, "PUT", ann.Path("/tmpdata/gifts"), R"({"value":"x","ttl":1e300})"},
      {400, ann, "GET", ann.Path("/messages?after=nan")},
      {400, ann, "POST", "/log/gamelog/action", "{}"},
      {400, ann, "POST", "/batch", R"({"requests":3})"},
      {400, ann, "POST", "/batch", R"({"requests":[{"method":"POST","path":"/batch"}]})"},
      {413, ann, "PUT", ann.Path("/data/Common"), std::string(5 << 20, ' ')},
  };
  for (const auto& [status, caller, method, path, body, headers] : cases) {
    // The body is cut to 60 characters because some of them are hundreds of thousands or millions
    // long.
    SCOPED_TRACE(method + " " + path + " " + body.substr(0, 60));
    const Answer answer = caller.Ask(method, path, body, headers);
    // Stops at the first wrong status, since what came back then may not be an error envelope to
    // parse.
    ASSERT_EQ(answer.status, status);
    Json envelope = Json::parse(answer.body);
    EXPECT_EQ(envelope["status"], "error");
    EXPECT_EQ(envelope["code"], status);
    EXPECT_TRUE(envelope["error"]["code"].is_string());
  }
}

TEST_F(Backend, FacebookFriendsFindEachOtherAndReadEachOthersCommonOnly) {
  Player cid{.url = ann.url};
  cid.LogIn("cid's device");
  ann.Ask("PUT", ann.Path("/data/Common"), R"({"l":7,"na":"Ann"})");
  // The same request succeeds further down, once bob has put ann on his list.
  EXPECT_EQ(bob.Ask("GET", ann.Path("/data/Common")).status, 403);

  const std::string annToken = ConnectFacebook(ann);
  const std::string bobToken = ConnectFacebook(bob);
  // Playing friends are the linked profiles; cid's could be invited.
  const Json friends = bob.Ask("GET", "/fb/graph/me/friends?access_token=" + bobToken).Data();
  // ann only: bob does not get himself, and cid has linked no profile.
  ASSERT_EQ(friends.size(), 1u);
  EXPECT_EQ(friends[0]["id"], ProfileOf(ann));
  // The name comes from the "na" that ann stored in her Common section above.
  EXPECT_EQ(friends[0]["name"], "Ann");
  EXPECT_EQ(friends[0]["picture"]["data"]["url"], ann.url + "/fb/" + ProfileOf(ann) + "/picture");
  EXPECT_EQ(bob.Ask("GET", "/fb/" + ProfileOf(ann) + "/picture").headers.find("Content-Type")->second,
            "image/png");
  EXPECT_EQ(bob.Ask("GET", "/fb/graph/me/invitable_friends?access_token=" + bobToken).Data()[0]["id"],
            ProfileOf(cid));
  // The graph routes answer without the envelope, hence the direct parse, and take the token from
  // an Authorization header as well as from the query.
  EXPECT_EQ(
      Json::parse(ann.Ask("GET", "/fb/graph/me?fields=name", "", {{"Authorization", "Bearer " + annToken}})
                      .body)["name"],
      "Ann");

  // A list that was never made is missing, not empty.
  EXPECT_EQ(bob.Ask("GET", bob.Path("/lists/friends?vid=fb")).status, 404);
  // No account has the profile 999, so it must not turn up among the valid ones.
  const std::string add = Json{{"vid", "fb"}, {"lst", {ProfileOf(ann), "999"}}}.dump();
  // The second round gives the same answer and adds no second entry, as the read of the list
  // shows.
  for (int twice = 0; twice < 2; ++twice) {
    EXPECT_EQ(bob.Ask("POST", bob.Path("/lists/friends"), add).Data()["valid"],
              Json::array({ProfileOf(ann)}));
  }
  // Adds cid by account number. Having no linked profile, cid is absent from the list under "fb"
  // and is found under "anon".
  bob.Ask("POST", bob.Path("/lists/friends/members"), Json{{"list", {{"appuid", {ProfileOf(cid)}}}}}.dump());
  EXPECT_EQ(bob.Read("/lists/friends?vid=fb")["list"],
            Json::parse(fmt::format(R"([{{"appuid":"{}","uvid":"{}.fb"}}])", ann.id, ProfileOf(ann))));
  // Under "anon" the account's number, never a device's identity.
  EXPECT_EQ(bob.Read("/lists/friends?vid=anon")["list"],
            Json::parse(fmt::format(R"([{{"appuid":"{}","uvid":"{}.anon"}}])", cid.id, ProfileOf(cid))));

  // bob may read ann's Common now that she is on his list, but the lines below show that her
  // inventory and lists stay closed to him.
  EXPECT_EQ(bob.Ask("GET", ann.Path("/data/Common?fields=l")).Data(), Json::parse(R"({"l":7})"));
  EXPECT_EQ(ann.Ask("GET", bob.Path("/data/Common")).status, 200);  // friendship reads both ways
  EXPECT_EQ(bob.Ask("GET", ann.Path("/data/Inventory")).status, 403);
  // bob lists them both, but that does not make ann and cid friends of each other.
  EXPECT_EQ(ann.Ask("GET", cid.Path("/data/Common")).status, 403);
  EXPECT_EQ(ann.Ask("GET", bob.Path("/lists/friends")).status, 403);

  bob.Ask("DELETE", bob.Path("/lists/friends?appuids=" + ann.id));
  // Once made, a list without entries is an empty array and no longer a 404.
  EXPECT_EQ(bob.Read("/lists/friends?vid=fb")["list"], Json::array());

  // The test switch: from now on the graph answers as to an expired token.
  bob.Ask("POST", "/fb/expire", Json{{"access_token", bobToken}}.dump());
  const Answer expired = bob.Ask("GET", "/fb/graph/me/friends?access_token=" + bobToken);
  EXPECT_EQ(expired.status, 400);
  // Graph errors have a form of their own, with a type in place of the server's envelope.
  EXPECT_EQ(Json::parse(expired.body)["error"]["type"], "OAuthException");
}

TEST_F(Backend, AnotherDeviceSignedInAsAPlayerReachesTheirAccountAndMayMergeOrSwitch) {
  ConnectFacebook(ann);
  Player cid{.url = ann.url};
  cid.LogIn("cid's device");
  const std::string token = SignInToFacebook(cid, ProfileOf(ann));
  const std::string vuid = ProfileOf(ann) + ".fb";
  const Json link =
      cid.Ask("PUT", cid.Path("/vendorusers"), Json{{"uvid", vuid}, {"token", token}}.dump()).Data();
  // The profile already belongs to ann, so linking it to cid's account gives "merge" and her id
  // where a free profile would give "add".
  EXPECT_EQ(link, Json::parse(fmt::format(R"({{"appuid":"{}","action":"merge"}})", ann.id)));

  // The token logs in to the other account, which then hands out a key that logs a device in to it.
  Player other{.url = ann.url};
  // A linked profile's id is no proof by itself; without the token the login is refused.
  EXPECT_EQ(other.Ask("POST", "/apps/login_or_register", Json{{"uvid", vuid}}.dump()).status, 401);
  // Logs in twice with one token: the first use must not consume it, as the answer read below is
  // the second one.
  other.Ask("POST", "/apps/login_or_register", Json{{"uvid", vuid}, {"token", token}}.dump());
  const Answer login =
      other.Ask("POST", "/apps/login_or_register", Json{{"uvid", vuid}, {"token", token}}.dump());
  EXPECT_EQ(login.Data()["user_id"], ann.id);
  // Takes the session over by hand, since LogIn sends a device name and has no place for a token.
  const std::string line = login.headers.find("Set-Cookie")->second;
  other.cookie = line.substr(0, line.find(';'));
  other.id = ann.id;
  const Json vendors = other.Read("/details")["vendors"];
  ASSERT_EQ(vendors.size(), 2u);
  EXPECT_EQ(vendors[0]["vuid"], vuid);
  const std::string key = vendors[1]["vuid"];
  ASSERT_TRUE(key.ends_with(".anon"));
  Player switched{.url = ann.url};
  // Cuts off the five characters of ".anon"; the bare key then works as a device name in a plain
  // login.
  switched.LogIn(key.substr(0, key.size() - 5));
  EXPECT_EQ(switched.id, ann.id);

  // Merged into the other account, cid's device logs in there from now on.
  EXPECT_EQ(other.Ask("POST", ann.Path("/vendorusers/merge"), Json{{"uvid", "cid's device"}}.dump()).status,
            200);
  cid.LogIn("cid's device");
  EXPECT_EQ(cid.id, ann.id);

  // Two accounts with different identities of one vendor stay apart.
  ConnectFacebook(bob);
  const std::string bobToken = SignInToFacebook(bob, ProfileOf(bob));
  // ann's account has a linked profile of its own, so bob's cannot be merged into it even with a
  // valid token.
  EXPECT_EQ(ann.Ask("POST", ann.Path("/vendorusers/merge"),
                    Json{{"uvid", ProfileOf(bob) + ".fb"}, {"token", bobToken}}.dump())
                .status,
            400);
}

// A device that has changed to another account by a key of that account's details logs in there at every
// start, however often the account's devices read their details again; a key that no device used is
// forgotten once newer ones have been handed out.
TEST_F(Backend, AKeyThatLoggedADeviceInToAnotherAccountKeepsDoingSo) {
  // Each read of the details hands out a new key, so this call changes the server's state and is
  // more than a lookup. The key is taken from the last vendor entry, without its suffix.
  const auto keyOf = [](const Player& player) {
    const std::string key = player.Read("/details")["vendors"].back()["vuid"];
    return key.substr(0, key.size() - std::string(".anon").size());
  };
  const std::string used = keyOf(ann);
  const std::string unused = keyOf(ann);
  Player switched{.url = ann.url};
  switched.LogIn(used);
  ASSERT_EQ(switched.id, ann.id);
  // Called only to have twenty newer keys handed out, which push out the older unused one.
  for (int start = 0; start < 20; ++start) keyOf(ann);
  switched.LogIn(used);
  EXPECT_EQ(switched.id, ann.id);
  Player late{.url = ann.url};
  late.LogIn(unused);
  // A forgotten key is no error: it counts as a device name not seen before and gets a new
  // account.
  EXPECT_NE(late.id, ann.id);
}

// A device that signs in to another account keeps its own session beside that one's.
TEST_F(Backend, ASecondAccountsSessionTravelsInAHeader) {
  ConnectFacebook(ann);
  const std::string token = SignInToFacebook(bob, ProfileOf(ann));
  // With "session" set to "header" the session comes back in the data, and no Set-Cookie is sent
  // that would replace the one bob holds.
  const Json body = {{"uvid", ProfileOf(ann) + ".fb"}, {"token", token}, {"session", "header"}};
  const Answer login = bob.Ask("POST", "/apps/login_or_register", body.dump());
  EXPECT_EQ(login.Data()["user_id"], ann.id);
  EXPECT_EQ(login.headers.count("Set-Cookie"), 0u);
  const httplib::Headers asAnn = {{"X-Session", login.Data()["session"]}};
  EXPECT_EQ(bob.Ask("GET", bob.Path("/messages")).status, 200);
  // Ask still sends bob's cookie here, and the header wins over it: the caller is ann, who may not
  // read his mail.
  EXPECT_EQ(bob.Ask("GET", bob.Path("/messages"), "", asAnn).status, 403);
  EXPECT_EQ(bob.Ask("GET", ann.Path("/messages"), "", asAnn).status, 200);
  // An unknown session in the header is refused and does not fall back on the valid cookie beside
  // it.
  EXPECT_EQ(bob.Ask("GET", ann.Path("/messages"), "", {{"X-Session", "guessed"}}).status, 401);
}

TEST_F(Backend, ANegativeLimitReadsTheNewestMessagesBeforeTheCursor) {
  for (int i = 0; i < 4; ++i) bob.Ask("POST", ann.Path("/messages"), gift);
  Json page = ann.Read("/messages?_limit=-2");
  ASSERT_EQ(page.size(), 2u);
  // The newest two of .000 to .003, but still in rising order.
  EXPECT_EQ(page[0]["mid"], "1800000000.002");
  EXPECT_EQ(page[1]["mid"], "1800000000.003");
  // The cursor's own message is left out, and asking for five where two are left gives those two.
  page = ann.Read("/messages?_cursor=1800000000.002&_limit=-5");
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0]["mid"], "1800000000.000");
}

TEST_F(Backend, ATakenPortIsRefused) {
  const int port = std::stoi(ann.url.substr(ann.url.rfind(':') + 1));
  // Has a data folder of its own, so that the port is the only thing the two servers contend for.
  EXPECT_THROW(server::Server({.dataFolder = folder.Path() / "second", .port = port}), std::runtime_error);
}

// A failure of accept() other than a full table of descriptors, as a shortage of the kernel's memory on a
// loaded machine gives, ends the library's listening and closes its socket: a scenario's backend ran on
// without answering anyone. Here its socket is shut under it, which accept() reports so.
TEST_F(Backend, ListensAgainOnItsPortAfterAFailedAccept) {
  const int port = std::stoi(ann.url.substr(ann.url.rfind(':') + 1));
  int listening = -1;
  // The server runs in this process, so its listening socket is among the process's own
  // descriptors, and the names in this folder are their numbers.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int descriptor = std::stoi(entry.path().filename());
    int isListening = 0;
    socklen_t flagSize = sizeof isListening;
    sockaddr_in address{};
    socklen_t addressSize = sizeof address;
    // Descriptors that are not sockets fail the first call and are skipped. The listening flag is
    // needed beside the port because an accepted connection has the same local port as the socket
    // it came from.
    if (getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &isListening, &flagSize) == 0 && isListening &&
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &addressSize) == 0 &&
        ntohs(address.sin_port) == port)
      listening = descriptor;
  }
  ASSERT_GE(listening, 0);
  ASSERT_EQ(shutdown(listening, SHUT_RDWR), 0);
  // However long a busy machine takes the server's thread to notice.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Status 0 means no reply, so this waits until the server listens again, on the port that ann's
  // address still names.
  while (ann.Ask("GET", ann.Path("/messages")).status == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ann.Ask("GET", ann.Path("/messages")).status, 200);
}

// A shell command whose output is read line by line.
class Command {
 public:
  // pclose waits for the command to end, so a program that runs on must be killed before its
  // Command is destroyed.
  explicit Command(const std::string& line) : output(popen(line.c_str(), "r"), pclose) {}

  // Reads at most 999 characters at a time, so a longer line comes in pieces. An empty line and
  // the end of the output both give an empty string.
  std::string ReadLine() {
    std::array<char, 1000> line{};
    return std::fgets(line.data(), line.size(), output.get())
               ? std::string(line.data(), std::strcspn(line.data(), "\n"))
               : "";
  }

 private:
  std::unique_ptr<FILE, int (*)(FILE*)> output;
};

TEST(ServerProgram, ServesCurlAndKeepsItsDataThroughAKill) {
  const engine::ScratchFolder folder;
  // Starts the program, makes one request with curl, and kills it.
  const auto askOnce = [&](const std::string& path, const std::string& options) {
    // The shell prints its own process id and then becomes the server through exec, which keeps
    // the id, so the kill below reaches the server and not a shell around it.
    Command program(fmt::format("echo $$; exec '{}' --data '{}'",
                                server::Options::BesideProgram("bin/quimbrell-server").string(),
                                folder.Path().string()));
    const int pid = std::stoi(program.ReadLine());
    // Waits for the server's first line, whose last word is its address.
    const std::string greeting = program.ReadLine();
    // The cookie jar lies in the data folder, so the session from the first run is sent in the
    // later ones.
    const std::string answer =
        Command(fmt::format("curl -s --noproxy '*' -b '{0}/jar' -c '{0}/jar' {1} {2}{3}",
                            folder.Path().string(), options, greeting.substr(greeting.rfind(' ') + 1), path))
            .ReadLine();
    // SIGKILL cannot be caught, so the program gets no chance to save on its way out: what it has
    // answered for must already be stored.
    kill(pid, SIGKILL);
    return Json::parse(answer).at("data");
  };

  const Player player{.id = askOnce("/apps/login_or_register", R"(-d '{"uvid":"curl"}')").at("user_id")};
  askOnce(player.Path("/data/Common"), R"(-X PUT -d '{"l":12}')");
  // Each call is a process of its own: the second stored the 12 that the third reads here.
  EXPECT_EQ(askOnce("/apps/user_data", fmt::format("-X POST -H 'uid: {}'", player.id))["Common"]["l"], 12);
}

}  // namespace

TEST(ServerTournaments, RunOnTheirScheduleAndRaceEachGroupAgainstRivalsWhoseScoresRise) {
  engine::ScratchFolder folder;
  std::atomic<double> now = 1'800'000'000;  // 20 hours into event 944
  // A group holds seven with five rivals among them, which leaves two places for players.
  server::Server server(server::Options{.dataFolder = folder.Path(),
                                        .contentFolder = folder.Path() / "served",
                                        .overrides = R"({"tournaments":{"capacity":7,"rivals":5}})",
                                        .clock = [&] { return now.load(); }});
  Player ann{.url = server.Url()}, bob{.url = server.Url()}, cy{.url = server.Url()};
  ann.LogIn("ann's device");
  bob.LogIn("bob's device");
  cy.LogIn("cy's device");

  const Json event = ann.Ask("GET", "/apps/quimbrell/events/current").Data();
  EXPECT_EQ(event["id"], 944);
  // An event lasts three days and the next one starts three and a half days after it, so half a
  // day without any event lies between them.
  EXPECT_EQ(event["endTime"].get<double>() - event["startTime"].get<double>(), 259200);
  EXPECT_EQ(ann.Ask("GET", "/apps/quimbrell/events/next").Data()["startTime"],
            event["startTime"].get<std::int64_t>() + 302400);

  const auto join = [](const Player& player, const std::string& id) {
    return player.Ask("POST", "/apps/quimbrell/events/" + id + "/users",
                      Json{{"memberId", player.id}}.dump());
  };
  // A player may enter only themselves.
  EXPECT_EQ(ann.Ask("POST", "/apps/quimbrell/events/944/users", Json{{"memberId", bob.id}}.dump()).status,
            403);
  EXPECT_EQ(join(ann, "945").status, 403);  // not yet running
  const std::string group = join(ann, "944").Data()["leaderboardId"];
  EXPECT_EQ(join(ann, "944").Data()["leaderboardId"], group);  // once only
  EXPECT_EQ(join(bob, "944").Data()["leaderboardId"], group);
  EXPECT_NE(join(cy, "944").Data()["leaderboardId"], group);  // five rivals and two players fill it

  const std::string members = "/apps/quimbrell/leaderboards/" + group + "/members";
  const Json vote = {{"points", 3}, {"tag", "t"}};
  // The score is a string, and each vote adds to it: 3, then 6.
  EXPECT_EQ(ann.Ask("PUT", members + "/" + ann.id, vote.dump()).Data()["scr"], "3");
  EXPECT_EQ(ann.Ask("PUT", members + "/" + ann.id, vote.dump()).Data()["scr"], "6");
  EXPECT_EQ(ann.Ask("PUT", members + "/" + bob.id, vote.dump()).status, 403);
  EXPECT_EQ(cy.Ask("GET", members).status, 403);
  // Points are a whole number from 0 to 1000, and anything else adds nothing.
  for (const char* points :
       {"2.5", "true", "\"3\"", "1e300", "-1e300", "-1", "1001", "18446744073709551615"}) {
    SCOPED_TRACE(points);
    EXPECT_EQ(ann.Ask("PUT", members + "/" + ann.id, fmt::format(R"({{"points":{}}})", points)).status, 400);
  }
  // Zero is within the range, and the score that comes back shows that none of the refused votes
  // was counted.
  EXPECT_EQ(ann.Ask("PUT", members + "/" + ann.id, R"({"points":0})").Data()["scr"], "6");

  const auto scores = [&] {
    std::map<std::string, int> found;
    for (const Json& entry : bob.Ask("GET", members).Data())
      found[entry["appuid"]] = std::stoi(entry["scr"].get<std::string>());
    return found;
  };
  const auto early = scores();
  // Five rivals, ann and bob, who is listed though he has scored nothing.
  ASSERT_EQ(early.size(), 7u);
  EXPECT_EQ(early.at(ann.id), 6);
  // 20 + 40 = 60 of the event's 72 hours, so it is still running.
  now += 40 * 3600;
  int risen = 0;
  for (const auto& [member, score] : scores())
    risen += member.starts_with("rival-") && score > early.at(member);
  EXPECT_EQ(risen, 5);

  // Members read each other's name, rivals' too; others may not.
  EXPECT_EQ(bob.Ask("GET", ann.Path("/data/Common")).status, 200);
  EXPECT_EQ(cy.Ask("GET", ann.Path("/data/Common")).status, 403);
  EXPECT_FALSE(
      bob.Ask("GET", "/apps/quimbrell/users/rival-1/data/Common").Data()["na"].get<std::string>().empty());
  EXPECT_EQ(bob.Ask("GET", "/apps/quimbrell/users/rival-1/data/Inventory").status, 403);

  // After the end the standings stay as they were, and no more points are taken.
  now = event["endTime"].get<double>() + 10;
  const auto final = scores();
  now += 3600;
  EXPECT_EQ(scores(), final);
  EXPECT_EQ(ann.Ask("PUT", members + "/" + ann.id, vote.dump()).status, 403);
  EXPECT_EQ(ann.Ask("GET", "/apps/quimbrell/events/current").status, 404);
}
