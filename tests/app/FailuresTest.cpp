/*
 * Drives the app through its failures (an uncaught exception, a disk filling up, a failed
 * download) and checks how a local and a cloud save are compared and chosen between. The fixture's
 * tests boot the whole app, provoke one failure, let stepped time run and then read popups, logs
 * and the save switches. Backend overrides are set before the boot that is to use them. The two
 * comparison tests boot nothing and work on saves built by a helper.
 */
#include <gmock/gmock.h>

#include "app/QuitHelper.h"
#include "app/failures/ExceptionPopup.h"
#include "app/saving/DataSelectionController.h"
#include "app/saving/SaveComparison.h"
#include "assets/AssetBundleManager.h"
#include "backend/sdk/NimbManager.h"
#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "data/store/DiskUtils.h"
#include "data/store/JsonSupport.h"
#include "engine/Application.h"
#include "engine/ui/Button.h"
#include "tests/app/AppTest.h"
#include "tests/support/LogRecorder.h"

namespace {

using namespace quimbrell;
using drive::Find;
using drive::FindAll;

class FailuresTest : public AppTest {
 protected:
  // Protect turns the throw into a logged exception instead of letting it end the test. Half a
  // second then runs, so that a popup has time to open before the caller looks for it.
  void Throw() {
    engine::Protect([] { throw engine::Error("burnt toast"); });
    TakeLog(engine::LogType::Exception);
    RunFor(0.5);
  }

  int FatalEntries() const { return static_cast<int>(logs.Messages(DevLogLevel::FATAL).size()); }

  LogRecorder logs;
};

// A count of 1 rules out two things: that the boot before the restart still reports beside the
// second one, and that a plain error counts as fatal.
TEST_F(FailuresTest, AnExceptionIsReportedOnceEvenAfterARestart) {
  Boot();
  QuitHelper::RestartGame("Test");
  Boot();
  engine::Log::Error("only an error");
  Throw();

  EXPECT_EQ(FatalEntries(), 1);
  EXPECT_FALSE(ExceptionPopup::IsFired());
}

TEST_F(FailuresTest, TheExceptionPopupStopsSavingAndLetsAPlayerOnlyQuit) {
  options.backend.overrides = R"({"settings":{"errorShowRatio":"100"}})";
  Boot();
  Throw();
  // The second throw is logged as well, hence two fatal entries, but must not stack a second popup
  // on the first.
  Throw();

  EXPECT_EQ(FatalEntries(), 2);
  EXPECT_EQ(FindAll("ExceptionPopup").size(), 1);
  EXPECT_TRUE(Get<DataManager>()->ForceDisableLocalSync);
  EXPECT_FALSE(Find("ShowDetailButton"));
  Tap("ExceptionPopup/CloseButton");
  EXPECT_TRUE(engine::Application::IsQuitting());
}

TEST_F(FailuresTest, StaffReadTheExceptionAndPlayOn) {
  Boot();
  // The id is known only once the app has booted, so the staff list is set now and takes effect at
  // the second boot.
  options.backend.overrides =
      fmt::format(R"({{"staff":["{}"]}})", Get<NimbCore::NimbManager>()->GetNimbAppUID());
  Quit();
  Boot();
  Throw();

  Tap("ShowDetailButton");
  EXPECT_THAT(drive::TextOf("DetailText/Label"), testing::HasSubstr("burnt toast\n=================\n"));
  Tap("DetailCloseButton");
  Tap("ExceptionPopup/CloseButton");
  // Unlike for a player, closing the popup clears its fired state, and saving was never switched
  // off.
  EXPECT_FALSE(ExceptionPopup::IsFired());
  EXPECT_FALSE(Get<DataManager>()->ForceDisableLocalSync);
}

TEST_F(FailuresTest, SavingGoesOnUntilHalfTheDiskReserveIsGone) {
  Boot();
  // Fifteen blocks bring only the warning; the sixteenth, freed below, ends writing.
  for (int i = 0; i < 15; ++i) DiskUtils::FreeBlock();
  RunFor(1);
  EXPECT_TRUE(Find("DiskFullPopup"));
  EXPECT_TRUE(JsonSupport::EnableWrite);

  drive::Strike(engine::Key::Escape);
  DiskUtils::FreeBlock();
  // Freeing a block does not itself stop writing: the switch changes only as time runs.
  EXPECT_TRUE(JsonSupport::EnableWrite);
  RunFor(1);
  EXPECT_FALSE(JsonSupport::EnableWrite);
  EXPECT_TRUE(Get<DataManager>()->ForceDisableLocalSync);
  EXPECT_FALSE(Find("DiskFullPopup"));
}

TEST_F(FailuresTest, ADownloadThatFailedIsNotCalledComplete) {
  Boot();
  StatusInfo& status = Get<AssetBundleManager>()->Status;
  const auto setRunning = [&](bool running) {
    status.SetDownloadQueueRunning(running);
    Signals()->Fire(status);
    RunFor(0.5);
  };

  setRunning(true);
  drive::TapAt({5, 5});
  EXPECT_THAT(drive::TextOf("DownloadingPopup/Message"), testing::EndsWith(" 0%"));
  // Added before the queue stops, so that the stop is taken as a failure.
  status.DownloadFailedBundleList.push_back("attic");
  setRunning(false);
  EXPECT_FALSE(Find("DownloadingPopup"));
  Tap("NoConnectionPopup/OkButton");

  // Nothing here empties the failed list, so this run ends at 100% only if the earlier failure no
  // longer counts.
  setRunning(true);
  setRunning(false);
  EXPECT_FALSE(Find("NoConnectionPopup"));
  EXPECT_THAT(drive::TextOf("DownloadingPopup/Message"), testing::EndsWith("100%"));
}

SectionMap SaveAt(int level, int area, int episode) {
  const auto common = std::make_shared<NimbCommonData>();
  const auto story = std::make_shared<NimbEpisodicQuestsData>();
  common->Level = level;
  story->ActiveAreaNo = area;
  story->ActiveEpisodeNo = episode;
  return {{NimbCommonData::keyword, common}, {NimbEpisodicQuestsData::keyword, story}};
}

// One number ahead is enough, even with the others behind: against level 10, area 3, episode 1, a
// cloud save at 8, 2, 5 conflicts by its episode alone. An equal or empty one does not.
TEST(SaveComparisonTest, ACloudSaveConflictsWhenItIsAheadInAnything) {
  const auto conflicts = [](const SectionMap& cloud) {
    return DataConflictController().HasConflict(SaveAt(10, 3, 1), cloud);
  };
  EXPECT_TRUE(conflicts(SaveAt(12, 3, 1)));
  EXPECT_TRUE(conflicts(SaveAt(8, 4, 0)));
  EXPECT_TRUE(conflicts(SaveAt(8, 2, 5)));
  EXPECT_FALSE(conflicts(SaveAt(10, 3, 1)));
  EXPECT_FALSE(conflicts({}));
}

// The log's readers take each copy's fields in the order of its own side.
TEST(SaveComparisonTest, TheLogOfACloudLoadSetsEachCopyOfCommonInTheOrderOfItsSide) {
  const SectionMap local = SaveAt(10, 3, 1), cloud = SaveAt(12, 3, 1);
  const auto common = [](const SectionMap& save) { return save.at(NimbCommonData::keyword).get(); };
  const LogExtra extra =
      DataLogGenerator().GetLogExtra(NimbCommonData::keyword, common(local), common(cloud));
  const auto keys = [&](const char* side) {
    std::vector<std::string> names;
    // The names come in the order the log holds them; sorted by name, LastDevice would lead on
    // both sides.
    for (const auto& [name, value] : extra.at(side).items()) names.push_back(name);
    return names;
  };
  EXPECT_THAT(keys("localCommon"), testing::ElementsAre("LastUpdateTime", "Level", "Name", "LastDevice"));
  EXPECT_THAT(keys("serverCommon"), testing::ElementsAre("LastUpdateTime", "Name", "Level", "LastDevice"));
  EXPECT_EQ(extra["serverCommon"]["Level"], 12);
  EXPECT_TRUE(DataLogGenerator().GetLogExtra("Badge", common(local), common(cloud)).is_null());
}

TEST_F(FailuresTest, ChoosingTheCloudSaveAsksForARestart) {
  options.backend.overrides = R"({"settings":{"IsRestartEnabled":"1"}})";
  Boot();
  // Stays empty until the callback runs, so the check against false below also proves that it was
  // called.
  std::optional<bool> keptLocal;
  const auto selection = Get<DataSelectionController>();
  // While this lock is held the selection popup must wait; unlocking lets it open.
  selection->Lock("Cutscene");
  selection->DataSelection(SaveAt(10, 0, 0), SaveAt(12, 0, 0), [&](bool local) { keptLocal = local; });
  RunFor(1);
  EXPECT_FALSE(popups->IsAnyPopupOpen());

  selection->Unlock("Cutscene");
  Tap("LocalToggle");
  // The second tap clears the choice, which leaves nothing to confirm.
  Tap("LocalToggle");
  EXPECT_FALSE(Find("ChooseButton")->Get<engine::Button>()->IsInteractable());
  EXPECT_EQ(drive::TextOf("RemoteLevel"), "12");
  Tap("LocalToggle");
  // Picking the other side replaces the local choice, so the callback gets false.
  Tap("RemoteToggle");
  Tap("ChooseButton");

  EXPECT_EQ(keptLocal, false);
  EXPECT_TRUE(Get<DataManager>()->ForceDisableCloudSync);
  EXPECT_TRUE(Find("InfoPopup"));
}

}  // namespace
