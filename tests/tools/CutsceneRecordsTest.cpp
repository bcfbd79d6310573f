/*
 * Drives the cutscene requester against a scripted server and runs the updater over a record built
 * in memory. The requester tests queue their replies first, start calls that answer through
 * callbacks, and step the engine until the answers are in. They then check both what the callbacks
 * received and which requests the server noted. The updater test needs no server and looks at the
 * commands and requirements left after each step.
 */
#include <gmock/gmock.h>

#include "editor/content/BaseContentHelper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedServer.h"
#include "tools/cutscenes/CutsceneApiRequester.h"
#include "tools/cutscenes/CutsceneDataUpdater.h"

namespace quimbrell {
namespace {

using testing::ElementsAre;

class CutsceneApiRequesterTest : public EngineTest {
 protected:
  CutsceneApiRequesterTest() {
    // The override is shared by the whole process, so the destructor clears it; otherwise a later
    // test would be pointed at a server that is gone.
    Match3Editor::BaseContentHelper::baseUrlOverride = server.Url();
    requester = std::make_unique<CutsceneApiRequester>();
  }
  ~CutsceneApiRequesterTest() override { Match3Editor::BaseContentHelper::baseUrlOverride.clear(); }

  // Declared before the requester, so it is built first and destroyed last.
  ScriptedServer server;
  std::unique_ptr<CutsceneApiRequester> requester;
};

TEST_F(CutsceneApiRequesterTest, ReadsByKeyAndUpdatesByIdWithTheWholeRecord) {
  // The list holds two records and the read must deliver the first, 42 and not 43.
  server.Give({.body = R"({"error":false,"message":"","data":[{"id":42,"name":"intro"},{"id":43}]})"});
  server.Give({.body = R"({"error":false,"message":"","data":{"id":17,"name":"b"}})"});
  std::optional<CutsceneData> read, updated;
  requester->Read("name", "intro two", [&](const CutsceneData& record) { read = record; }, {});
  CutsceneData record(17, "b");
  auto command = std::make_shared<CutsceneCommandData>();
  command->id = 1;
  command->commandName = "Wait";
  record.data.push_back(command);
  requester->Update(record, [&](const CutsceneData& reply) { updated = reply; }, {});
  // The callbacks write to locals by reference, so both must have run before the test goes on.
  ASSERT_TRUE(RunUntil([&] { return read && updated; }));
  EXPECT_EQ(read->id, 42);
  EXPECT_EQ(updated->id, 17);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].target, "/editor/cutscenes?name=intro%20two");
  EXPECT_EQ(server.Requests()[1].method, "PUT");
  EXPECT_EQ(server.Requests()[1].target, "/editor/cutscenes/17");
  const engine::Json body = engine::ParseJson(server.Requests()[1].body);
  EXPECT_EQ(body["name"], "b");
  EXPECT_EQ(body["status"], "1");
  EXPECT_EQ(body["data"][0]["commandName"], "Wait");
}

// A failure is never sent again, and an empty list of a read by key is a failure with the body's text.
TEST_F(CutsceneApiRequesterTest, RefusalsAndEmptyListsReachOnErrorOnce) {
  server.Give({.body = R"({"error":false,"message":"","data":[]})"});
  server.Give({.status = 500, .body = "broken"});
  server.Give({.body = "not json"});
  std::vector<std::string> errors;
  bool created = false;
  requester->Read(
      "id", "5", [](const CutsceneData&) {}, [&](const std::string& text) { errors.push_back(text); });
  // Waiting for each error before the next call keeps the order of the texts fixed.
  ASSERT_TRUE(RunUntil([&] { return errors.size() == 1; }));
  requester->Delete(5, {}, [&](const std::string& text) { errors.push_back(text); });
  ASSERT_TRUE(RunUntil([&] { return errors.size() == 2; }));
  requester->Create(
      CutsceneData(0, "a"), [&](const CutsceneData&) { created = true; },
      [&](const std::string& text) { errors.push_back(text); });
  // The unreadable reply to the create calls neither callback, so the wait is on the request
  // count. The steps after it leave room for a late callback or a repeated request to show up.
  ASSERT_TRUE(RunUntil([&] { return server.Requests().size() == 3; }));
  Step(30);
  EXPECT_THAT(errors, ElementsAre(R"({"error":false,"message":"","data":[]})", "broken"));
  EXPECT_FALSE(created);
  EXPECT_EQ(server.Requests().size(), 3u);
  EXPECT_EQ(server.Requests()[1].method, "DELETE");
  EXPECT_EQ(server.Requests()[1].target, "/editor/cutscenes/5");
}

std::shared_ptr<CutsceneCommandData> Command(int id, std::string name, std::vector<int> requirements = {}) {
  auto command = std::make_shared<CutsceneCommandData>();
  command->id = id;
  command->commandName = std::move(name);
  command->requirements = std::move(requirements);
  return command;
}

std::vector<std::string> Names(const CutsceneData& record) {
  std::vector<std::string> names;
  for (const auto& command : record.data) names.push_back(command->commandName);
  return names;
}

TEST(CutsceneDataUpdaterTest, RetiredCommandsHandTheirRequirementsOn) {
  CutsceneDataCollection collection;
  auto record = std::make_shared<CutsceneData>(1, "a");
  record->data = {Command(1, "A"),
                  Command(2, "NewTaskIntroduce", {1}),
                  Command(3, "C", {2, 4}),
                  Command(5, "SetItemVisualState", {3}),
                  Command(6, "StartFoodUnlockProcess", {5}),
                  Command(7, "D", {6, 3})};
  auto create = Command(8, "CharacterCreateAndSet");
  create->parameters = {{"RotationX", "1"}, {"RotationY", "2"}, {"RotationZ", "3"}};
  record->data.push_back(create);
  collection.Cutscenes.push_back(record);

  // Building the updater already changes the records: of the three rotation parameters only
  // RotationY stays.
  const CutsceneDataUpdater updater(collection);
  EXPECT_EQ(create->parameters.size(), 1u);
  EXPECT_TRUE(create->HasParam("RotationY"));

  CutsceneData renamed = *record;
  // Copying a record copies pointers to the same commands, so a fresh command is used here. The
  // original's command 6 must still carry its old name when the deletion below looks for it.
  renamed.data = {Command(6, "StartFoodUnlockProcess")};
  updater.RenameCutscenes(renamed);
  EXPECT_THAT(Names(renamed), ElementsAre("FoodUnlock"));

  updater.DeleteDeletedCutsceneCommands(*record);
  EXPECT_THAT(Names(*record), ElementsAre("A", "C", "D", "CharacterCreateAndSet"));
  // C required 2 and 4. Command 2 is dropped and its own requirement 1 is added at the end, while
  // 4 stays although no command has that id. D required 6 and 3; 6 leads through 5 to 3, which is
  // then listed once.
  EXPECT_THAT(record->data[1]->requirements, ElementsAre(4, 1));
  EXPECT_THAT(record->data[2]->requirements, ElementsAre(3));
}

}  // namespace
}  // namespace quimbrell
