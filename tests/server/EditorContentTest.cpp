/*
 * Sends the editor's requests for levels, cutscenes and catalogues to a real server over HTTP and
 * checks what it stores and answers. Every request goes through Ask(), which returns the status
 * and the parsed body. Start() replaces the server but keeps the scratch folder, so calling it in
 * mid-test shows what survives a restart. The clock is a constant, which makes stored times
 * predictable.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "engine/storage/File.h"
#include "engine/storage/ScratchFolder.h"
#include "server/Server.h"

namespace {

using Json = nlohmann::ordered_json;

// A status of 0 with a null body means that no response came. A body that is not JSON is held as a
// discarded value, so comparisons with it fail without a parse error being thrown.
struct Answer {
  int status = 0;
  Json body;
  bool hasClock = false;
};

class EditorContent : public testing::Test {
 protected:
  EditorContent() { Start(); }

  // The old server is gone before the new one opens the same folder, so the new one knows just
  // what was saved there.
  void Start() {
    server.reset();
    server.emplace(server::Options{.dataFolder = folder.Path(),
                                   .contentFolder = folder.Path() / "served",
                                   .clock = [] { return 1'800'000'000.0; }});
  }

  // A null body sends none, and an empty key sends no Idempotency-Key header.
  Answer Ask(const std::string& method, const std::string& path, const Json& body = nullptr,
             const std::string& key = "") {
    httplib::Request request;
    request.method = method;
    request.path = path;
    if (!key.empty()) request.set_header("Idempotency-Key", key);
    if (!body.is_null()) request.body = body.dump();
    // The address is asked for on each call, because Start() may have put another server in place.
    httplib::Client client(server->Url());
    client.set_url_encode(false);
    const httplib::Result result = client.send(request);
    if (!result) return {};
    const Json parsed = Json::parse(result->body, nullptr, false);
    return {result->status, parsed, result->has_header("x-timestamp")};
  }

  // The id and updatedAt of 0 are placeholders: on creation the server sets the id, and updatedAt
  // from its clock.
  static Json Level(int levelNo, const std::string& owner, const std::string& group = "A") {
    return {{"id", 0},
            {"levelNo", levelNo},
            {"loadingHintId", 0},
            {"owner", owner},
            {"name", "level"},
            {"type", "Master"},
            {"group", group},
            {"status", 1},
            {"difficulty", "HardLevel"},
            {"updatedAt", 0},
            {"data", {{"width", 9}, {"squares", Json::array({{{"x", 1}}})}}}};
  }

  engine::ScratchFolder folder;
  std::optional<server::Server> server;
};

// The owners hold a space and an ampersand on purpose, so that the filters further down depend on
// correct decoding of the query.
TEST_F(EditorContent, StoresListsReplacesAndDeletesLevelsAcrossRestarts) {
  EXPECT_EQ(Ask("GET", "/editor/levels").body["data"], Json::array());

  const Answer created = Ask("POST", "/editor/levels", Level(7, "ann smith"));
  ASSERT_EQ(created.status, 200);
  EXPECT_FALSE(created.hasClock);
  EXPECT_EQ(created.body["error"], false);
  const Json stored = created.body["data"];
  EXPECT_EQ(stored["id"], 1);
  EXPECT_EQ(stored["updatedAt"], 1'800'000'000);
  // The editor's data has to come back untouched. With ordered_json the order of the keys counts
  // in this comparison as well.
  EXPECT_EQ(stored["data"], Level(7, "").at("data"));
  EXPECT_EQ(Ask("POST", "/editor/levels", Level(7, "bob&co", "B")).body["data"]["id"], 2);

  // The restart comes before the first filters, so everything listed from here on was read back
  // from the folder.
  Start();
  const auto ids = [&](const std::string& query) {
    std::vector<int> found;
    // Kept in a variable, since looping over a member of the temporary answer would leave the loop
    // with a dangling reference.
    const Answer answer = Ask("GET", "/editor/levels" + query);
    for (const Json& level : answer.body["data"]) found.push_back(level["id"]);
    return found;
  };
  EXPECT_THAT(ids(""), testing::ElementsAre(1, 2));
  EXPECT_THAT(ids("?levelNo=7&owner=ann%20smith"), testing::ElementsAre(1));
  // The query has to be split before it is decoded: decoded first, bob%26co would end at the
  // ampersand as "bob".
  EXPECT_THAT(ids("?owner=bob%26co&group=B"), testing::ElementsAre(2));
  EXPECT_THAT(ids("?levelNo=8"), testing::IsEmpty());

  Json changed = stored;
  changed["levelNo"] = 9;
  const Answer replaced = Ask("PUT", "/editor/levels/1", changed);
  EXPECT_EQ(replaced.body["data"]["levelNo"], 9);
  EXPECT_EQ(Ask("GET", "/editor/levels/1").body["data"]["levelNo"], 9);

  const Answer deleted = Ask("DELETE", "/editor/levels/1");
  EXPECT_EQ(deleted.status, 200);
  EXPECT_FALSE(deleted.body["message"].get<std::string>().empty());
  EXPECT_EQ(Ask("GET", "/editor/levels/1").status, 404);
  // The remaining level keeps its id of 2.
  EXPECT_THAT(ids(""), testing::ElementsAre(2));
}

// In a key, the part before the last dot names one write and the number after it counts the
// attempts. A higher attempt replaces what a lower one stored, and a lower one that comes late
// changes nothing.
TEST_F(EditorContent, AWriteSentAgainUnderItsKeyIsStoredOnceAndNeverUndoesANewerOne) {
  ASSERT_EQ(Ask("POST", "/editor/levels", Level(7, "ann"), "create-k.1").body["data"]["id"], 1);
  // The answer was lost; the server went down and came back, and the editor tries again.
  Start();
  // Attempt 2 finds the level stored by attempt 1, even after the restart, so it updates level 1
  // and makes no second one.
  const Answer again = Ask("POST", "/editor/levels", Level(8, "ann"), "create-k.2");
  EXPECT_EQ(again.body["data"]["id"], 1);
  EXPECT_EQ(again.body["data"]["levelNo"], 8);
  // The first attempt, re-sent late by the transport, answers with what is stored and changes nothing.
  EXPECT_EQ(Ask("POST", "/editor/levels", Level(7, "ann"), "create-k.1").body["data"]["levelNo"], 8);
  EXPECT_EQ(Ask("GET", "/editor/levels").body["data"].size(), 1u);
  // So for updates.
  EXPECT_EQ(Ask("PUT", "/editor/levels/1", Level(10, "ann"), "update-w-1.4").body["data"]["levelNo"], 10);
  // Attempt 3 arrives after attempt 4 and gets level 10 back, not the 9 it sent.
  EXPECT_EQ(Ask("PUT", "/editor/levels/1", Level(9, "ann"), "update-w-1.3").body["data"]["levelNo"], 10);
  EXPECT_EQ(Ask("GET", "/editor/levels/1").body["data"]["levelNo"], 10);
  // Another key, or none, is another level; a key whose level was deleted stores a new one.
  EXPECT_EQ(Ask("POST", "/editor/levels", Level(8, "ann"), "create-j.1").body["data"]["id"], 2);
  EXPECT_EQ(Ask("POST", "/editor/levels", Level(8, "ann")).body["data"]["id"], 3);
  Ask("DELETE", "/editor/levels/1");
  // Ids 1 to 3 have been given out, so the new level gets 4 and the freed 1 is not used again.
  // Levels 2, 3 and 4 remain.
  EXPECT_EQ(Ask("POST", "/editor/levels", Level(9, "ann"), "create-k.3").body["data"]["id"], 4);
  EXPECT_EQ(Ask("GET", "/editor/levels").body["data"].size(), 3u);
  // The attempt has to be a number, or it could not be ordered against the others.
  EXPECT_EQ(Ask("POST", "/editor/levels", Level(9, "ann"), "create-k.x").status, 400);
}

TEST_F(EditorContent, RefusesWhatIsMalformedWithTheEnvelope) {
  // Wrong shapes, ids that are no number or name no stored record, and an unknown route. The
  // cutscene fails because its data is an object, where a valid one has a list of commands.
  for (const auto& [method, path, body] : std::vector<std::tuple<std::string, std::string, Json>>{
           {"POST", "/editor/levels", Json::array()},
           {"POST", "/editor/levels", {{"levelNo", "seven"}}},
           {"POST", "/editor/levels", {{"data", 3}}},
           {"PUT", "/editor/levels/x", Level(1, "")},
           {"PUT", "/editor/levels/5", Level(1, "")},
           {"GET", "/editor/levels/0", nullptr},
           {"POST", "/editor/cutscenes", {{"data", Json::object()}}},
           {"GET", "/editor/nothing", nullptr},
       }) {
    const Answer answer = Ask(method, path, body);
    EXPECT_GE(answer.status, 400) << method << " " << path;
    EXPECT_LT(answer.status, 500) << method << " " << path;
    EXPECT_EQ(answer.body["error"], true) << method << " " << path;
  }
}

TEST_F(EditorContent, KeepsCutscenesAndServesCatalogues) {
  const Json scene = {{"name", "intro"}, {"owner", "ann"}, {"data", {{{"id", 1}, {"commandName", "Wait"}}}}};
  const Json stored = Ask("POST", "/editor/cutscenes", scene).body["data"];
  EXPECT_EQ(stored["id"], 1);
  // The scene was sent without type and status; the server fills them in, the status as a string.
  EXPECT_EQ(stored["type"], "master");
  EXPECT_EQ(stored["status"], "1");
  EXPECT_EQ(Ask("GET", "/editor/cutscenes?name=intro").body["data"].size(), 1u);
  // A filter that matches nothing is an empty list and not a 404.
  EXPECT_EQ(Ask("GET", "/editor/cutscenes?id=2").body["data"], Json::array());
  EXPECT_EQ(Ask("PUT", "/editor/cutscenes/1", scene).body["data"]["name"], "intro");
  EXPECT_EQ(Ask("DELETE", "/editor/cutscenes/1").body["data"]["name"], "intro");
  EXPECT_EQ(Ask("GET", "/editor/cutscenes").body["data"], Json::array());

  // A catalogue's cutscene keeps its id while it is free, so that an update under that id finds it again.
  const auto with = [&scene](const Json& patch) {
    Json changed = scene;
    changed.merge_patch(patch);
    return changed;
  };
  // 17 is free and kept. The second 17 is taken and becomes 18, the next after the highest, and -1
  // is no usable id and becomes 19.
  EXPECT_EQ(Ask("POST", "/editor/cutscenes", with({{"id", 17}})).body["data"]["id"], 17);
  EXPECT_EQ(Ask("POST", "/editor/cutscenes", with({{"id", 17}})).body["data"]["id"], 18);
  EXPECT_EQ(Ask("POST", "/editor/cutscenes", with({{"id", -1}})).body["data"]["id"], 19);
  EXPECT_EQ(Ask("PUT", "/editor/cutscenes/17", with({{"name", "outro"}})).body["data"]["name"], "outro");
  EXPECT_EQ(Ask("GET", "/editor/cutscenes?id=17").body["data"][0]["name"], "outro");

  // The dash in the request stands for the folder: Translation-en is read from
  // Translation/en.json. The file is written while the server runs and is still found, and its
  // content comes back bare, without the data and error envelope.
  engine::File::Write(folder.Path() / "served/catalogues/Translation/en.json", R"({"a":"b"})");
  EXPECT_EQ(Ask("GET", "/data/Translation-en").body, Json({{"a", "b"}}));
  EXPECT_EQ(Ask("GET", "/data/Missing").status, 404);
  EXPECT_EQ(Ask("GET", "/data/..").status, 404);
}

}  // namespace
