/*
 * Runs batches of automatic plays on a small board and checks what they leave behind: report rows,
 * time scale, active scene, level, streak and journal. StartBatch sets up the board, stores the
 * parsed level as the editor's level and hands over the settings, after which the runs advance as
 * frames are stepped. Some tests let the batch finish, while others end a run by hand or force a
 * report partway. Results are read both from the manager's list and from the file written under
 * the profile folder.
 */
#include "core/popups/PopupManager.h"
#include "data/logs/LogConstants.h"
#include "economy/exchange/ExchangeManager.h"
#include "engine/Engine.h"
#include "engine/storage/File.h"
#include "liveops/events/WeeklyEventManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "match3/rules/state/StateManager.h"
#include "session/MockScoreManager.h"
#include "tests/support/BoardTest.h"
#include "tools/autoplay/AutoPlayManager.h"
#include "tools/leveltest/DebugUIComponent.h"
#include "tools/leveltest/LevelTestManager.h"

namespace Match3 {
namespace {

class LevelTestTest : public BoardTest {
 protected:
  // Three moves on an open board: some runs are won and some lost.
  static constexpr const char* shortLevel =
      "colors r b y g\nspawn top\ngoal r 6\nmoves 3\ngrid\n"
      "? ? ? ? ? ? / ? ? ? ? ? ? / ? ? ? ? ? ? / ? ? ? ? ? ?";

  std::shared_ptr<LevelTestSettings> Settings(int runs) {
    auto settings = std::make_shared<LevelTestSettings>();
    // Joining an empty part leaves a separator at the end, which is needed because the file name
    // is appended to this text as it stands.
    settings->reportFolder = (profileFolder.Path() / "reports" / "").string();
    settings->label = "easy";
    settings->autoPlayRepeatAmount = runs;
    settings->levelNo = 12;
    settings->levelType = "Master";
    return settings;
  }

  void StartBatch(std::shared_ptr<LevelTestSettings> settings) {
    Play(shortLevel);
    Get<LevelManager>()->editorLevelData = Parse(shortLevel);
    Tests().StartTest(std::move(settings));
  }

  LevelTestManager& Tests() { return *Get<LevelTestManager>(); }

  // Blank lines are kept, so the indexes used by the tests count them too. Lines of several files
  // would be joined in no set order, so an index means something only while the folder holds one
  // report. The folder must exist, or the iterator throws.
  std::vector<std::string> ReportLines() {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(profileFolder.Path() / "reports")) {
      std::istringstream text(engine::File::Read(entry.path()));
      for (std::string line; std::getline(text, line);) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(LevelTestTest, ABatchWritesOneRowPerRunThenGoesBackToTheEditorAtSpeedOne) {
  StartBatch(Settings(3));
  const int level = Get<quimbrell::MockScoreManager>()->GetLevel();
  EXPECT_TRUE(RunUntil([] { return engine::Time::Scale() == 3; }, 1));
  ASSERT_TRUE(RunUntil([this] { return !Tests().isTestActive; }, 600));
  // The extra time would let a run beyond the third show up in the count below.
  RunFor(1);

  EXPECT_EQ(Tests().Reports().size(), 3u);
  EXPECT_EQ(engine::Time::Scale(), 1);
  // A test win advances nobody, and the editor is where the batch ends.
  EXPECT_EQ(Get<quimbrell::MockScoreManager>()->GetLevel(), level);
  EXPECT_TRUE(RunUntil([] { return engine::Scenes::Active().Name() == "Match3EditorScene"; }, 30));

  const auto lines = ReportLines();
  // Nine lines come before the runs, indexes 0 to 8 with the column header last, and three runs
  // make twelve.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_TRUE(lines[0].starts_with("Version;"));
  EXPECT_EQ(lines[4], "Settings");
  EXPECT_EQ(lines[5], "Label;No;Type;TimeScale;Repeat;MaxMoves;");
  // Read against the header, the first 3 is the time scale, the second the repeat count, and 0 the
  // MaxMoves that Settings leaves unset.
  EXPECT_EQ(lines[6], "easy;12;Master;3;3;0;");
  EXPECT_EQ(lines[8], LevelTestRunReport::GetHeader());
  for (int run = 0; run < 3; ++run) {
    const auto cells = engine::Split(lines[9 + run], ";");
    EXPECT_TRUE(cells[0] == "Win" || cells[0] == "Fail") << lines[9 + run];
    // A cell that is not a number becomes 0 and so fails the range check.
    const int moves = engine::ParseNumber<int>(cells[2]).value_or(0);
    EXPECT_TRUE(moves >= 1 && moves <= 3) << lines[9 + run];
    // A win may come early, but a failed run must have used all three moves.
    EXPECT_TRUE(cells[0] == "Win" || moves == 3) << lines[9 + run];
  }
}

TEST_F(LevelTestTest, AnEndThatIsToldTwiceRecordsOneRow) {
  StartBatch(Settings(2));
  ASSERT_TRUE(RunUntil([] { return AutoPlayManager::Instance->IsPlaying(); }, 10));
  // All three calls come within one frame, and only the first may add a row.
  Tests().OnMatch3Complete();
  Tests().OnMatch3Complete();
  Tests().OnMatch3Fail();
  EXPECT_EQ(Tests().Reports().size(), 1u);
  // The next run is built on the next frame, not while the end is being handled.
  EXPECT_EQ(Tests().CurrentPlay(), 1);
  RunFor(0.1);
  EXPECT_EQ(Tests().CurrentPlay(), 2);
}

// The runs' success popup, which would claim a win's rewards, is skipped, so whatever a run committed would
// be paid at the next start, once for every run won.
TEST_F(LevelTestTest, AWonRunLeavesNothingInTheJournal) {
  using quimbrell::ExchangeData;
  using quimbrell::ScoreType;
  StartBatch(Settings(2));
  ASSERT_TRUE(RunUntil([] { return AutoPlayManager::Instance->IsPlaying(); }, 10));
  StateManager::Instance->CompleteLevel();
  // The row is there as soon as the level completes, without a frame in between.
  ASSERT_EQ(Tests().Reports().size(), 1u);
  EXPECT_EQ(Tests().Reports()[0].resultState, PrototypeRunResultState::Win);

  const auto journal = Get<quimbrell::ExchangeManager>();
  const ExchangeData rewards[] = {ExchangeData::Of(ScoreType::Star, 1), ExchangeData::Of(ScoreType::Coin, 50),
                                  ExchangeData::Of(ScoreType::Coin, 100)};
  // Reverting serves as the probe: false means the journal held no such entry to take back.
  for (const ExchangeData& reward : rewards) {
    EXPECT_FALSE(journal->RevertExchange(reward, quimbrell::LogConstants::M3_LEVEL_SUCCESS))
        << reward.ExchangeToString();
  }
}

// Nor does a run stake the week's streak at its first move, which its win would pay back one higher.
TEST_F(LevelTestTest, ARunLeavesTheStreakAsItWas) {
  using quimbrell::ScoreType;
  OpenScene();
  RunStreakEvent();
  // Without an active event the streak would stay at 2 anyway, and the checks below would prove
  // nothing.
  ASSERT_TRUE(Get<quimbrell::WeeklyEventManager>()->IsEventActive(quimbrell::WeeklyEventType::StreakEvent));
  Hold(ScoreType::Streak, 2);

  StartBatch(Settings(2));
  ASSERT_TRUE(RunUntil([] { return AutoPlayManager::Instance->IsPlaying(); }, 10));
  CountMove();
  EXPECT_EQ(Held(ScoreType::Streak), 2) << "taken at the first move";
  StateManager::Instance->CompleteLevel();
  EXPECT_EQ(Held(ScoreType::Streak), 2) << "given back one higher";
}

TEST_F(LevelTestTest, AForcedReportWhileARunWaitsForItsAnimationsBuildsNothingMore) {
  Play(shortLevel);
  Get<LevelManager>()->editorLevelData = Parse(shortLevel);
  // The held animation must be registered before the test starts, so that the first run is still
  // waiting when the report is forced. That is why the steps of StartBatch are written out here.
  const std::string key = AnimationTracker::Instance->RegisterAnimation("held");
  Tests().StartTest(Settings(5));
  const LevelModel* before = Get<LevelManager>()->currentLevel;
  const auto path = Tests().OnEvaluationFinish(true);
  // Letting go only now gives a run that was still pending its chance to start. In the two seconds
  // that follow, the level model must stay the same object and autoplay must stay off.
  AnimationTracker::Instance->UnregisterAnimation(key);
  RunFor(2);
  EXPECT_EQ(Get<LevelManager>()->currentLevel, before);
  EXPECT_FALSE(AutoPlayManager::Instance->IsPlaying());

  ASSERT_TRUE(path);
  EXPECT_TRUE(path->filename().string().ends_with("_forced.csv")) << *path;
  // This text stands where a report with runs has its column header.
  EXPECT_EQ(ReportLines().at(8), "Nothing To Report");
}

TEST_F(LevelTestTest, TheDebugPanelsForcedReportGoesBackToTheEditorAtSpeedOne) {
  StartBatch(Settings(5));
  // The raised speed has to be seen first, or the final check for 1 could pass without any reset.
  ASSERT_TRUE(RunUntil([] { return engine::Time::Scale() == 3; }, 1));
  const auto panel = engine::Node::Create("DebugUI");
  panel->GetOrAdd<DebugUIComponent>()->CreateForcedReport();
  // The panel is gone before the scene changes, so the way back to the editor must not depend on
  // it.
  panel->DestroyNow();
  EXPECT_FALSE(Tests().isTestActive);
  EXPECT_TRUE(RunUntil([] { return engine::Scenes::Active().Name() == "Match3EditorScene"; }, 30));
  EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(LevelTestTest, TheReportIsNamedByFolderTypeNumberLabelAndTimeWithTheTypeMadeSafe) {
  auto settings = Settings(1);
  settings->levelType = "QA/new\\b";
  StartBatch(settings);
  const auto path = Tests().OnEvaluationFinish(false);
  ASSERT_TRUE(path);
  // A slash left in the type would have put the file in a subfolder. Both kinds of slash become
  // underscores in the name, while the settings row keeps the type as given.
  EXPECT_EQ(path->parent_path(), profileFolder.Path() / "reports");
  EXPECT_TRUE(path->filename().string().starts_with("QA_new_b-12-easy-")) << *path;
  EXPECT_EQ(ReportLines().at(6), "easy;12;QA/new\\b;3;1;0;");

  // Without a separator after it, the folder's last part begins the name.
  settings->reportFolder = "out";
  // The manager shares the settings object, so the folder changed after the start is the one used.
  // The name is then "out", the cleaned type, 12, easy and the time 7, with the forced ending.
  EXPECT_EQ(Tests().ReportPath(true, 7).filename(), "outQA_new_b-12-easy-7_forced.csv");
}

}  // namespace
}  // namespace Match3
