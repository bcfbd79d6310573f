/*
 * Checks how a save from another version is brought up to the installed one, and what happens when
 * that fails. The constructor runs the game once and quits, so tests begin on a device where it
 * has already run. They then write a save by hand, start on it, and look at the file, the loaded
 * data and the log.
 */
#include "backend/sdk/NimbManager.h"
#include "data/store/JsonSupport.h"
#include "data/store/LocalDataStorage.h"
#include "engine/Application.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "tests/data/StoreTest.h"

namespace quimbrell {
namespace {

using engine::File;
using engine::Preferences;
using testing::Contains;
using testing::ElementsAre;
using testing::Key;

class VersioningTest : public StoreTest {
 protected:
  VersioningTest() {
    StartStore();
    Quit();
  }

  void StartOn(std::string_view save) {
    Restart();
    // Written after the restart, so that nothing saved by the ending run lands on top of it, and
    // before the store starts and reads it.
    File::Write(SaveFile(), save);
    StartStore();
  }

  const std::string installed{engine::Application::Version()};
};

TEST_F(VersioningTest, AVeryOldSaveGoesThroughEveryMigrationOnce) {
  File::Write(JsonSupport::GetPersistentFilePath("XML/waitingOrders"), R"({"7":{"status":4,"orderId":12}})");
  StartOn(R"({"Common":{"vs":"1.1","tp":30,"ld":"q=w","duh":{"ab+c/d=":5,"xyz":2}},
              "Quests":{"cqst":{"40":6,"41":6,"51":6,"73":6}}, "Unlock":{"uar":[58,1,58]}})");

  const engine::Json save = ReadSave();
  EXPECT_EQ(save["Unlock"]["uar"].dump(), "[1,58,2]");
  // The order comes from the waitingOrders file, not from the save: its status 4 and orderId 12
  // end up as ost and oid, in JSON text kept as a string.
  EXPECT_EQ(save["Payment"].dump(),
            R"({"tp":30,"lpt":0,"pbc":{"starter":1},"pwo":{"7":"{\"oid\":12,\"ost\":4}"}})");
  EXPECT_EQ(save["EpisodicQuests"].dump(), R"({"aano":3,"aeno":3})");
  EXPECT_EQ(save["Common"]["duh"].dump(), R"({"xyz":2,"abcd":5})");
  EXPECT_EQ(save["Common"]["ld"], "qw");
  EXPECT_EQ(save["Common"]["vs"], installed);

  const auto appInfo = data->GetData<NimbAppInfoData>();
  EXPECT_EQ(appInfo->FirstVersion, "1.1");
  // The order is by number, not by text, in which 1.11.15 would come before 1.2.0.
  EXPECT_THAT(appInfo->PatchHistory, ElementsAre(Key("1.2.0"), Key("1.11.15"), Key("1.22.4"), Key("1.25.3")));
  // The version noted with a patch is the one that the patch before it left behind.
  EXPECT_EQ(appInfo->PatchHistory["1.22.4"].DataVersion, "1.11.15");

  Restart();
  StartStore();
  // A second start leaves the list as it is, so the patches have not run again.
  EXPECT_THAT(data->GetData<NimbUnlockData>()->Area, ElementsAre(1, 58, 2));
}

TEST_F(VersioningTest, ASaveThatNeedsNoPatchIsReadInTheFrameInWhichTheLoginEnds) {
  Restart();
  Build();
  const auto nimb = Get<NimbCore::NimbManager>();
  ASSERT_TRUE(RunUntil([&] { return nimb->IsReady(); }));
  // No frame runs between the wait and this check, so a load that took even one frame more would
  // fail here.
  EXPECT_TRUE(data->IsReady());
}

TEST_F(VersioningTest, OnlyPatchesAboveTheSavesVersionRun) {
  // From 1.11.15 the patches 1.22.4 and 1.25.3 are left, and from 1.11, which is lower, 1.11.15 as
  // well. An empty version and one above the installed version get none, yet both end up as the
  // installed version.
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0}, {"1.11.15", 2}, {"1.11", 3}, {"1.25.3", 0}, {"99.0.0", 0}};
  for (const auto& [version, patches] : cases) {
    StartOn(fmt::format(R"({{"Common":{{"vs":"{}"}}}})", version));
    EXPECT_EQ(data->GetData<NimbAppInfoData>()->PatchHistory.size(), patches) << version;
    EXPECT_EQ(data->GetData<NimbCommonData>()->Version, installed) << version;
  }
}

TEST_F(VersioningTest, TheStoredDeviceIdIsConvertedToo) {
  File::Write(SaveFile(), R"({"Common":{"vs":"1.24.0"}})");
  Launch();
  // Has to be in place before the DataManager starts, as the patch reads it then. From 1.24.0 only
  // the patch 1.25.3 is left to run.
  Preferences::SetString("DeviceUniqueIdentifier", "a+b/c=");
  Build();
  Start<DataManager>();
  EXPECT_EQ(Preferences::GetString("DeviceUniqueIdentifier"), "abc");
}

TEST_F(VersioningTest, AFailedUpdateShowsItsScreenAndLeavesTheSaveAlone) {
  // The first save already holds an order 7, as this file does; the second has a version that is
  // no number.
  File::Write(JsonSupport::GetPersistentFilePath("XML/waitingOrders"), R"({"7":{}})");
  for (const std::string save :
       {R"({"Common":{"vs":"1.1"},"Payment":{"pwo":{"7":"{}"}}})", R"({"Common":{"vs":"new"}})"}) {
    // A copy whose version does not read is passed over while another copy reads.
    for (const auto& file : {SaveFile(), BackupFile()}) File::Write(file, save);
    Preferences::SetString(LocalDataStorage::PrefSaveKey, save);
    Build();
    AddMarkup(
        R"(<Template name="StaticPopups/VersionUpdaterFailedPopup"><Node name="VersionUpdaterFailedPopup"/></Template>)");
    ASSERT_TRUE(RunUntil([] { return !engine::Scenes::Active().Roots().empty(); })) << save;
    RunFor(1);
    EXPECT_FALSE(data->IsReady());
    EXPECT_THAT(logs->Messages(), Contains("Aborting update"));
    Quit();
    // Read after quitting, so that a save made on the way out would show as well.
    EXPECT_EQ(File::Read(SaveFile()), save);
  }
}

TEST_F(VersioningTest, UnreadableConstraintsDoNotHoldUpTheLoad) {
  for (const char* setting : {"null", R"("{")", R"({"minVer":"soon"})"}) {
    // A bare null, a string that is broken JSON, and an object whose version is no number; each
    // goes into the settings as it stands.
    options.backend.overrides = fmt::format(R"({{"settings":{{"versionCheckGgl":{}}}}})", setting);
    StartStore();
    EXPECT_THAT(logs->Messages(),
                Contains(testing::StartsWith("Cannot get minimum or forbidden versions -->")));
    Quit();
  }
}

}  // namespace
}  // namespace quimbrell
