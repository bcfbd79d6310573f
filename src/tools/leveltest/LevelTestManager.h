#pragma once

#include <filesystem>
#include <memory>

#include "core/managers/BaseManager.h"

namespace Match3 {

class LevelManager;

ENGINE_ENUM(PrototypeRunResultState, Win, Fail);

// What the editor's test panel asks of a bot test batch.
struct LevelTestSettings {
  static std::string GetHeader();
  std::string ToString() const;  // the settings row of the report

  std::string reportFolder;  // put in front of the file name as it stands; relative to the profile's folder
  std::string label;
  int autoPlayRepeatAmount = 0;
  int maxMoves = 0;  // forced on every run when above 0
  int levelNo = 0;
  std::string levelType;
  float timeScale = 3;
};

// How one run of a batch went.
struct LevelTestRunReport {
  static std::string GetHeader();
  std::string ToString() const;

  PrototypeRunResultState resultState = PrototypeRunResultState::Win;
  bool isMultipleBoard = false;
  int movesMade = 0;
  float targetPercentageA = 0;  // of the first goal, 0 to 1
  float targetPercentageB = 0;  // 0 when the level has one goal
  int powerupsMade = 0;
  int powerupsUsed = 0;
  int rainbowComboUsed = 0;
  int rainbowBombUsed = 0;
  int rainbowFireworkUsed = 0;
  int rainbowPlaneUsed = 0;
  int rainbowRainbowUsed = 0;
};

// Plays the editor's level again and again with SemiPro, then writes one semicolon-separated report and goes
// back to the editor. It outlives the match-3 scene, so whatever it waits for checks that the batch still
// runs.
class LevelTestManager : public quimbrell::BaseManager {
 public:
  void StartTest(std::shared_ptr<const LevelTestSettings> settings);
  // From the level's end; only the first of the two counts for a run.
  void OnMatch3Complete();
  void OnMatch3Fail();
  // Writes the report of the runs so far. Returns the file, or nothing when it could not be written.
  std::optional<std::filesystem::path> OnEvaluationFinish(bool isForced);

  std::filesystem::path ReportPath(bool isForced, std::int64_t time) const;
  const std::vector<LevelTestRunReport>& Reports() const { return reports; }
  int CurrentPlay() const { return currentPlay; }

  bool isTestActive = false;

 private:
  engine::Routine InitializeManager() override;

  void PlayNext();
  engine::Routine PlayNextFrame();
  engine::Routine PlaySettingsOnce();
  void StartSelectedAgent();
  void CreateReport(PrototypeRunResultState state);

  engine::Inject<LevelManager> levelManager;
  std::shared_ptr<const LevelTestSettings> settings;
  std::int64_t autoPlayStartTime = 0;
  int currentPlay = 0;
  bool isRunRecorded = false;
  std::vector<LevelTestRunReport> reports;
};

}  // namespace Match3
