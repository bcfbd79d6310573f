/*
 * Takes the player's data through first starts, saves, failures and restarts. StartStore fills the
 * data from a local copy or else from the cloud, SetLevel changes it, and SaveNow or a sync writes
 * it; Quit, Kill or Restart then ends the run, so the next start sees only what reached the disk.
 * The tests judge by the level, the logs and the save file's content.
 */
#include <atomic>

#include "backend/sdk/NimbManager.h"
#include "data/store/JsonSupport.h"
#include "data/store/LocalDataStorage.h"
#include "engine/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "tests/data/StoreTest.h"
#include "tests/support/ScriptedServer.h"

namespace quimbrell {
namespace {

using engine::File;
using engine::Preferences;
using testing::ElementsAre;
using DataManagerTest = StoreTest;

TEST_F(DataManagerTest, FirstStartFillsFromTheCloudAndLaterOnesFromTheSave) {
  Build();
  EXPECT_THAT([&] { Level(); }, testing::ThrowsMessage<engine::Error>("DataManager is not ready!"));
  StartStore();
  EXPECT_EQ(Level(), 1);
  EXPECT_TRUE(data->UnreadableSaveFolder().empty());  // a first start has nothing to tell of
  EXPECT_FALSE(std::filesystem::exists(engine::Profile::Folder() / "damaged"));
  EXPECT_EQ(ReadSave()["Inventory"]["sc"]["1"], 1000);
  EXPECT_EQ(ReadSave()["Common"]["vs"], engine::Application::Version());

  SetLevel(7);
  Quit();
  StartStore();
  EXPECT_EQ(Level(), 7);
  // With a readable save the second start does not load the cloud storage at all.
  EXPECT_FALSE(Get<IDataStorage>("Cloud")->IsReady());
  EXPECT_THAT(logs->Messages(DevLogLevel::WARNING), ElementsAre());
}

TEST_F(DataManagerTest, SyncRequestsOfOneFrameMakeOneWriteOnTheNext) {
  StartStore();
  std::vector<int> written;
  // Reading the save inside the handler records the level that each write put on disk, so the list
  // shows both the number of writes and their content.
  data->OnLocalSaved.Subscribe(lifetime, [&] { written.push_back(ReadSave()["Common"]["l"]); });

  SetLevel(2, true);
  SetLevel(3, true);
  data->SetData("common", NimbDataConstants::Create("Common"));  // no such section
  EXPECT_THAT(written, ElementsAre());
  Step(3);
  EXPECT_TRUE(data->SaveNow());  // nothing is left to write
  EXPECT_THAT(written, ElementsAre(3));
}

TEST_F(DataManagerTest, AFailedWriteIsReportedAndTriedAgain) {
  StartStore();
  int writes = 0;
  data->OnLocalSaved.Subscribe(lifetime, [&] { ++writes; });
  SetLevel(5);
  // Two separate switches make a write fail. After either one the change stays pending and no
  // saved event fires, so the last SaveNow writes level 5 without another SetLevel.
  data->ForceDisableLocalSync = true;
  EXPECT_FALSE(data->SaveNow());
  data->ForceDisableLocalSync = false;
  JsonSupport::EnableWrite = false;
  EXPECT_FALSE(data->SaveNow());
  EXPECT_EQ(writes, 0);

  JsonSupport::EnableWrite = true;
  EXPECT_TRUE(data->SaveNow());
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(ReadSave()["Common"]["l"], 5);
}

TEST_F(DataManagerTest, LostPreferencesDoNotCostTheProgress) {
  StartStore();
  // Two saves are needed: the second moves level 8 into the backup. Deleting the preferences
  // removes the saved flag, so the start takes the backup with 8 while the save file still holds
  // 9.
  SaveLevel(8);
  SaveLevel(9);
  Quit();
  Preferences::DeleteAll();

  StartStore();
  RunFor(2);
  EXPECT_FALSE(Get<NimbCore::NimbManager>()->BrandNewUser()) << "the save gave the identity back";
  EXPECT_EQ(Level(), 8);  // without the saved flag, the backup is the first source
  EXPECT_EQ(ReadSave()["Common"]["l"], 9);

  // The save that was passed over is the newest: it becomes the backup rather than go under.
  SaveLevel(10);
  EXPECT_EQ(JsonSupport::LoadFromFullPath<engine::Json>(BackupFile())["Common"]["l"], 9);
}

TEST_F(DataManagerTest, DamagedPreferencesLeaveTheNewestSave) {
  StartStore();
  SaveLevel(8);
  SaveLevel(9);
  Kill();
  // Unlike deleted preferences, a file that does not parse does not send the load to the backup:
  // the newest save, level 9, is taken.
  File::Write(engine::Profile::Folder() / "preferences.json", "{\"Tarsk.");

  StartStore();
  EXPECT_EQ(Level(), 9);
  EXPECT_TRUE(data->UnreadableSaveFolder().empty());
}

TEST_F(DataManagerTest, AKnownPlayerWithoutASaveStartsFromTheCloud) {
  Build();
  // Only the login runs, and its identity is stored before the kill. The next start therefore
  // knows the player but finds no local data: it logs the error and fills from the cloud, which
  // gives level 1.
  Start<NimbCore::NimbManager>();
  Preferences::Save();
  Kill();

  StartStore();
  EXPECT_FALSE(Get<NimbCore::NimbManager>()->BrandNewUser());
  EXPECT_THAT(logs->Messages(DevLogLevel::ERROR), ElementsAre("Local Data is not OK"));
  EXPECT_EQ(ReadSave()["Common"]["l"], 1);
}

TEST_F(DataManagerTest, WithoutTheCloudANewPlayerStartsOnDefaults) {
  loadsCloud = false;
  StartStore();
  // Level 0 is the default without the cloud, whose own first value is 1; a save is written all
  // the same.
  EXPECT_EQ(Level(), 0);
  EXPECT_TRUE(File::Exists(SaveFile()));
}

TEST_F(DataManagerTest, AFailedCloudLoadIsShownAndWritesNothing) {
  // The request handler holds its own share of the flag, so the flag lives as long as the handler,
  // and being atomic it can be read on another thread while the test sets it.
  const auto isDown = std::make_shared<std::atomic<bool>>();
  options.backend.onRequest = [isDown](const std::string&) {
    if (*isDown) throw std::runtime_error("out of order");
  };
  Build();
  // The login must succeed before the backend goes down, so that the failure falls on the data
  // load. It is reported as a server error first and then a local one.
  Start<NimbCore::NimbManager>();
  *isDown = true;
  ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }, 120));
  Away(1);
  EXPECT_THAT(errors, ElementsAre(DataErrorType::Server, DataErrorType::Local));
  EXPECT_FALSE(data->IsReady());
  EXPECT_FALSE(std::filesystem::exists(SaveFile().parent_path()));
}

TEST_F(DataManagerTest, ACloudReplyThatIsNoSetOfSectionsFailsAndWritesNothing) {
  ScriptedServer server;
  options.backendUrl = server.Url();
  // Each reply is valid JSON but no object of sections; the last is a string that merely contains
  // one.
  for (const char* reply : {"null", "[]", "1", R"("{}")"}) {
    SCOPED_TRACE(reply);
    // The answers are used up in order: login, apps, an empty one, then the details twice. That
    // makes five requests a round, which the remainder check below relies on.
    server.Give({.body = R"({"status":"success","data":{"user_id":"7.quimbrell"}})"});
    server.Give({.body = R"({"status":"success","data":{"apps":[{"appuid":"7.quimbrell"}]}})"});
    server.Give({.body = R"({"status":"success","data":{}})"});
    // The second ask for the details may come first.
    server.Give({.body = fmt::format(R"({{"status":"success","data":{}}})", reply)}, 2);
    errors.clear();
    Build();
    ASSERT_TRUE(RunUntil([&] { return !errors.empty(); }, 60));
    RunFor(2);
    EXPECT_THAT(errors, ElementsAre(DataErrorType::Server, DataErrorType::Local));
    EXPECT_FALSE(data->IsReady());
    EXPECT_FALSE(std::filesystem::exists(SaveFile().parent_path()));
    EXPECT_EQ(server.Requests().size() % 5, 0);  // none of the answers is left for the next start
    Restart();
  }
}

TEST_F(DataManagerTest, APlayerChangeLeavesNothingOfThePreviousPlayer) {
  loadsCloud = false;
  StartStore();
  SaveLevel(40);
  Get<engine::SignalBus>()->Fire<NimbCore::PlayerChangedSignal>();
  // A change made after the signal still belongs to the old player's run and must not bring the
  // deleted copies back.
  SetLevel(41);
  Restart();
  EXPECT_FALSE(File::Exists(SaveFile()) || File::Exists(BackupFile()) ||
               Preferences::HasKey(LocalDataStorage::PrefSaveKey));

  StartStore();
  EXPECT_EQ(Level(), 0);
}

}  // namespace
}  // namespace quimbrell
