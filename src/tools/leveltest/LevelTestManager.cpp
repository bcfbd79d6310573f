/*
 * Plays one level repeatedly with an automatic player and writes the results to a
 * semicolon-separated report. StartTest resets the batch and PlayNext starts a run; the level's
 * win or fail then records a row and, a frame later, calls PlayNext again until the repeat amount
 * is reached. The flag isTestActive ties this together: ending the batch clears it, and the
 * routines check it after they have waited. A forced report takes the same way out through
 * OnEvaluationFinish.
 */
#include "tools/leveltest/LevelTestManager.h"

#include "backend/sdk/Timestamp.h"
#include "data/logs/LogManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"
#include "match3/model/board/BoardManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/state/AnimationTracker.h"
#include "session/LevelScene.h"
#include "session/progress/MetricsManager.h"
#include "tools/DebugManager.h"
#include "tools/autoplay/AutoPlayManager.h"

namespace Match3 {
namespace {

using quimbrell::LogManager;

constexpr char prefix[] = "[PROTOTYPE] ";

std::string Cells(std::initializer_list<std::string> values) {
  std::string row;
  // A separator follows the last value too: a and b give "a;b;". Headers and rows share this, so
  // their columns line up.
  for (const auto& value : values) row += value + ";";
  return row;
}

std::string Text(bool value) { return value ? "True" : "False"; }

float Fraction(const TargetModel& target) {
  // A share from the target's counts, so 12 of 30 gives 0.4. A goal of 0 gives 0 and avoids the
  // division.
  return target.goal > 0 ? static_cast<float>(target.current) / static_cast<float>(target.goal) : 0.f;
}

void Dev(const std::string& message) {
  LogManager::LogDev(quimbrell::DevLogLevel::INFO, prefix + message, quimbrell::LogPriority::NORMAL,
                     "LevelTestManager");
}

}  // namespace

ENGINE_COMPONENT(LevelTestManager);

std::string LevelTestSettings::GetHeader() {
  return Cells({"Label", "No", "Type", "TimeScale", "Repeat", "MaxMoves"});
}

std::string LevelTestSettings::ToString() const {
  // The values must keep the order of GetHeader, as nothing else links a value to its column.
  return Cells({label, std::to_string(levelNo), levelType, engine::FormatNumber(timeScale),
                std::to_string(autoPlayRepeatAmount), std::to_string(maxMoves)});
}

std::string LevelTestRunReport::GetHeader() {
  return Cells({"PlayResult", "IsMultipleBoard", "MovesMade", "TargetPercentageA", "TargetPercentageB",
                "PowerUpsMade", "PowerupsUsed", "RainbowComboUsed", "RainbowBombUsed", "RainbowFireworkUsed",
                "RainbowPlaneUsed", "RainbowRainbowUsed"});
}

std::string LevelTestRunReport::ToString() const {
  // Same order as the header above; a new column has to be added in both places.
  return Cells({engine::EnumName(resultState), Text(isMultipleBoard), std::to_string(movesMade),
                engine::FormatNumber(targetPercentageA), engine::FormatNumber(targetPercentageB),
                std::to_string(powerupsMade), std::to_string(powerupsUsed), std::to_string(rainbowComboUsed),
                std::to_string(rainbowBombUsed), std::to_string(rainbowFireworkUsed),
                std::to_string(rainbowPlaneUsed), std::to_string(rainbowRainbowUsed)});
}

engine::Routine LevelTestManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

void LevelTestManager::StartTest(std::shared_ptr<const LevelTestSettings> testSettings) {
  // Rows and counter of an earlier batch are dropped here and not when it ends, so they remain
  // readable until the next start.
  reports.clear();
  currentPlay = 0;
  settings = std::move(testSettings);
  autoPlayStartTime = NimbCore::Timestamp::GetServerTimeInSeconds();
  isTestActive = true;
  PlayNext();
}

void LevelTestManager::OnMatch3Complete() {
  if (isTestActive) CreateReport(PrototypeRunResultState::Win);
}

void LevelTestManager::OnMatch3Fail() {
  if (isTestActive) CreateReport(PrototypeRunResultState::Fail);
}

// The level's end is still being handled when this is called: the next board is built a frame later, so that
// what follows the end in the state machine does not act on it.
void LevelTestManager::CreateReport(PrototypeRunResultState state) {
  // One row per run: a second end of the same board is ignored until PlaySettingsOnce clears the
  // flag for the next one.
  if (isRunRecorded) return;
  isRunRecorded = true;

  LevelTestRunReport& report = reports.emplace_back();
  report.resultState = state;
  report.isMultipleBoard = BoardManager::Instance && BoardManager::Instance->IsMultipleBoard();
  if (LimitManager::Instance) report.movesMade = LimitManager::Instance->GetMadeMoves();
  // A manager that does not exist leaves its columns at their defaults, and so does a second
  // target that the level lacks.
  if (TargetManager::Instance) {
    const auto& targets = TargetManager::Instance->currentTargets;
    if (!targets.empty()) report.targetPercentageA = Fraction(*targets[0]);
    if (targets.size() >= 2) report.targetPercentageB = Fraction(*targets[1]);
  }
  if (const auto metrics = quimbrell::MetricsManager::Instance) {
    report.powerupsMade = metrics->GetMadePowerupCount();
    report.powerupsUsed = metrics->GetUsedPowerUpCount();
    report.rainbowComboUsed = metrics->GetUsedRainbowComboCount();
    report.rainbowBombUsed = metrics->GetUsedRainbowBombCount();
    report.rainbowFireworkUsed = metrics->GetUsedRainbowFireworkCount();
    report.rainbowPlaneUsed = metrics->GetUsedRainbowPlaneCount();
    report.rainbowRainbowUsed = metrics->GetUsedRainbowRainbowCount();
  }
  Run(PlayNextFrame());
}

engine::Routine LevelTestManager::PlayNextFrame() {
  co_await engine::Frames(1);
  // Checked again because a forced report may have ended the batch during that frame.
  if (isTestActive) PlayNext();
}

void LevelTestManager::PlayNext() {
  // The counter holds the runs started. With a repeat amount of 3, the call after the third result
  // finds 3 >= 3 and finishes; an amount of 0 finishes at once with an empty report.
  if (currentPlay >= settings->autoPlayRepeatAmount) {
    engine::Time::SetScale(1);
    OnEvaluationFinish(false);
    quimbrell::LevelScene::ReturnToEditor(*levelManager);
    return;
  }
  // Raised before the routine runs, because the overlay shows this number: the first run of three
  // reads 1/3.
  ++currentPlay;
  Run(PlaySettingsOnce());
  Dev(fmt::format("Run: {}", currentPlay));
}

engine::Routine LevelTestManager::PlaySettingsOnce() {
  engine::Time::SetScale(settings->timeScale);
  // The forced report may end the batch while this waits, and the editor's scene may be open by then.
  while (isTestActive && AnimationTracker::Instance && AnimationTracker::Instance->IsAnyPlaying())
    co_await engine::Seconds(0.5);
  if (!isTestActive || !AnimationTracker::Instance) co_return;

  // Cleared after the wait, just before the new board loads, so that a late end from the old board
  // is not taken as a result of the new run.
  isRunRecorded = false;
  levelManager->LoadFromEditor();
  if (DebugManager::Instance)
    DebugManager::Instance->ShowTestOverlay(
        fmt::format("{}/{}", currentPlay, settings->autoPlayRepeatAmount));
  BoardManager& board = *BoardManager::Instance;
  if (board.IsMultipleBoard()) {
    // The agent waits until the areas have been shown; on a single board it starts straight away.
    board.StartMultipleBoardAnimation([this] { StartSelectedAgent(); });
  } else {
    StartSelectedAgent();
  }
}

void LevelTestManager::StartSelectedAgent() {
  // The area animation takes time, and the batch may have been ended meanwhile.
  if (!isTestActive) return;
  // Set before the agent makes a move. A value of 0 leaves the level's own limit in place.
  if (settings->maxMoves > 0) LimitManager::Instance->SetMoveLimit(settings->maxMoves);
  AutoPlayManager::Instance->StartSemiPro();
}

std::filesystem::path LevelTestManager::ReportPath(bool isForced, std::int64_t time) const {
  // The type comes from the level server, so it may not be a file name as it stands.
  std::string type = settings->levelType;
  std::ranges::replace(type, '/', '_');
  std::ranges::replace(type, '\\', '_');
  const std::filesystem::path path =
      fmt::format("{}{}-{}-{}-{}{}.csv", settings->reportFolder, type, settings->levelNo, settings->label,
                  time, isForced ? "_forced" : "");
  // A relative folder is placed under the profile folder; an absolute one is used as given.
  return path.is_absolute() ? path : engine::Profile::Folder() / path;
}

std::optional<std::filesystem::path> LevelTestManager::OnEvaluationFinish(bool isForced) {
  // Cleared first, even if nothing can be written, so that pending routines stop. The result is
  // empty when no batch has set the settings or when writing fails.
  isTestActive = false;
  if (!settings) return std::nullopt;
  // Taken once, so the time in the file name equals the EndTime inside.
  const std::int64_t now = NimbCore::Timestamp::GetServerTimeInSeconds();
  const std::filesystem::path path = ReportPath(isForced, now);

  std::string text = fmt::format("Version;{}\nStartTime;{}\nEndTime;{}\n\nSettings\n{}\n{}\n\n",
                                 engine::Application::Version(), autoPlayStartTime, now,
                                 LevelTestSettings::GetHeader(), settings->ToString());
  if (reports.empty()) {
    text += "Nothing To Report\n";
  } else {
    text += LevelTestRunReport::GetHeader() + "\n";
    for (const auto& report : reports) {
      text += report.ToString() + "\n";
      Dev(report.ToString());
    }
  }
  // A failed write is logged and gives no path, but it does not throw, so the caller still gets
  // back to the editor.
  try {
    engine::File::CreateFolder(path.parent_path());
    engine::File::Append(path, text);
  } catch (const engine::IoError& error) {
    LogManager::sendLogErrorEvent(prefix + std::string(error.what()), quimbrell::LogPriority::HIGH,
                                  "LevelTestManager", "OnEvaluationFinish");
    return std::nullopt;
  }
  Dev(fmt::format("Report: {}", path.string()));
  return path;
}

}  // namespace Match3
