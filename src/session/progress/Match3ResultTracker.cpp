/*
 * Keeps a short saved history of finished levels and works out from it the current streaks, how
 * the last level went and whether the next one should be eased. LoadData fills the copy in memory
 * from the saved section, and later changes write the whole copy back through SaveData. Until it
 * has run, the answers rest on empty defaults. The place within the run is not loaded, so it
 * starts again from 0 while the saved try count carries on.
 */
#include "session/progress/Match3ResultTracker.h"

#include "backend/sdk/NimbManager.h"
#include "backend/sdk/Timestamp.h"
#include "core/config/GameConfigurationManager.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "match3/model/level/LevelManager.h"
#include "session/MockScoreManager.h"
#include "session/tips/TipManager.h"

namespace quimbrell {

namespace {

using Results = Match3ResultTracker::Results;

constexpr int easyWinMoves = 6;
constexpr int lossesInRow = 3;
constexpr int threeDays = 3 * 24 * 60 * 60;

// Walks back from the newest result to the first one of the other kind, and the distance is the
// streak. With wins false, the results Win, Lose, Quit give 2, since whatever is not a Win carries
// the run on. An empty list gives 0.
int CountLatest(const Results& results, bool wins) {
  const auto differs = [wins](const Match3Result& result) {
    return (result.resultType == Match3ResultType::Win) != wins;
  };
  return static_cast<int>(std::find_if(results.rbegin(), results.rend(), differs) - results.rbegin());
}

}  // namespace

Match3Result Match3Result::FromNimbData(const NimbMatch3ResultData& saved) {
  // isWin carries the whole result type and not a yes or no: a Quit is saved as 2 and comes back
  // as 2.
  return {static_cast<Match3ResultType>(saved.isWin),
          saved.remaningMoves,
          saved.totalMoves,
          saved.resultLevel,
          saved.sessionIndex,
          saved.sessionId};
}

NimbMatch3ResultData Match3Result::toNimbData() const {
  return {.isWin = static_cast<int>(resultType),
          .resultLevel = resultLevel,
          .remaningMoves = remainingMove,
          .sessionId = sessionGuid,
          .sessionIndex = sessionIndex,
          .totalMoves = totalMove};
}

bool Match3ResultTracker::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager->IsReady() && levelManager->IsReady() &&
         mockScoreManager->IsReady();
}

engine::Routine Match3ResultTracker::InitializeManager() {
  LoadData();
  // New levels have arrived, and the tries were those of a replay.
  if (isRandomMode && !levelManager->IsRandomMode()) {
    // Cleared before the reset, because ResetTryCount saves the whole section and would otherwise
    // store the old flag again.
    isRandomMode = false;
    ResetTryCount();
  }
  SetManagerReady();
  co_return;
}

void Match3ResultTracker::LoadData() {
  const auto section = dataManager->GetData<NimbMatch3ResultsData>();
  allResults.clear();
  std::ranges::transform(section->results, std::back_inserter(allResults), Match3Result::FromNimbData);
  tryCount = section->tryCount;
  lastWinTime = section->lastWinTime;
  isRandomMode = section->isRandomMode != 0;
}

void Match3ResultTracker::SaveData(bool) {
  const auto section = dataManager->GetData<NimbMatch3ResultsData>();
  section->results.clear();
  std::ranges::transform(allResults, std::back_inserter(section->results), &Match3Result::toNimbData);
  section->tryCount = tryCount;
  section->lastWinTime = lastWinTime;
  section->isRandomMode = isRandomMode;
  dataManager->SetData(section);
}

void Match3ResultTracker::OnMatch3End(Match3ResultType resultType, int remainingMove, int totalMove) {
  allResults.push_back(
      {resultType, remainingMove, totalMove, levelManager->currentLevelNo, sessionIndex++, sessionGuid});
  if (allResults.size() > maxResultCount) allResults.erase(allResults.begin());
  SaveData(false);
}

Results Match3ResultTracker::GetSessionResults() const {
  Results results = allResults;
  std::erase_if(results, [this](const Match3Result& result) { return result.sessionGuid != sessionGuid; });
  return results;
}

int Match3ResultTracker::GetWinStreak(const Results& results) { return CountLatest(results, true); }

int Match3ResultTracker::GetLoseStreak(const Results& results) { return CountLatest(results, false); }

Match3PerformanceType Match3ResultTracker::GetPerformance(const Results& results) const {
  using enum Match3PerformanceType;
  if (results.empty()) return None;
  if (tipManager->IsCurrentLevelTip) return TipLevel;

  const Match3Result& last = results.back();
  // The streak counts quits as well, so Quit, Quit, Lose is already LosesInRow, while Win, Lose,
  // Lose is still Lose.
  if (last.resultType == Match3ResultType::Lose)
    return GetLoseStreak(results) < lossesInRow ? Lose : LosesInRow;
  if (last.resultType != Match3ResultType::Win) return Quit;
  // With 6 as the easy margin, 0 moves left is LastMoveWin, 1 to 5 is Win, and 6 or more is
  // EasyWin.
  if (last.remainingMove == 0) return LastMoveWin;
  return last.remainingMove < easyWinMoves ? Win : EasyWin;
}

Match3PerformanceType Match3ResultTracker::GetPerformanceConclusion(bool sessionBased) const {
  return GetPerformance(sessionBased ? GetSessionResults() : allResults);
}

void Match3ResultTracker::IncreaseTryCount() {
  ++tryCount;
  SaveData(false);
}

void Match3ResultTracker::ResetTryCount() {
  tryCount = 0;
  SaveData(false);
}

void Match3ResultTracker::RegisterWinTime() {
  SetEasyMode(static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds()));
}

void Match3ResultTracker::RegisterRandomMode() {
  isRandomMode = true;
  SaveData(false);
}

bool Match3ResultTracker::IsEasyModeAvailable() const {
  if (mockScoreManager->GetLevel() < configuration->GetIntConfiguration("EasyMode.minLevel", 30))
    return false;

  // Enough tries or enough time since the last win will do; they need not both hold. The default
  // margin is 259200 seconds.
  const std::int64_t sinceLastWin = NimbCore::Timestamp::GetServerTimeInSeconds() - lastWinTime;
  return tryCount >= EasyModeMinTries() ||
         sinceLastWin >= configuration->GetIntConfiguration("EasyMode.lastWinMargin", threeDays);
}

int Match3ResultTracker::EasyModeMinTries() const {
  using enum Match3::TestGroup;
  const Match3::TestGroup group = Match3::TestGroupUtility::GetActiveTestGroup(*nimbManager);
  for (const Match3::TestGroup single : {A, B, C, D}) {
    // Without an active group the first pass already matches, so the setting of group A is used. A
    // group other than these four falls through to 25.
    if (group == single || group == None)
      return configuration->GetIntConfiguration("EasyMode.minTryCount" + engine::EnumName(single), 20);
  }
  return 25;
}

// The newest result weighs most. The oldest one kept never counts.
int Match3ResultTracker::GetHardnessFactor() const {
  int weight = configuration->GetIntConfiguration("HardMode.lastN", 5);
  int factor = 0;
  // With a weight of 5 and the history Lose, Win, Win, Lose, this adds -5, 4 and 3 for a factor of
  // 2. A Quit counts against the player like a Lose. A None adds nothing but still uses up its
  // weight.
  for (int i = static_cast<int>(allResults.size()) - 1; i >= 1 && weight > 0; --i, --weight) {
    const Match3ResultType type = allResults[i].resultType;
    if (type != Match3ResultType::None) factor += type == Match3ResultType::Win ? weight : -weight;
  }
  return factor;
}

void Match3ResultTracker::SetEasyMode(int time) {
  lastWinTime = time;
  SaveData(false);
}

void Match3ResultTracker::SetHardMode() {
  // These wins take the normal path, so they are saved and push out older results. From an empty
  // history, five of them give a factor of 5 + 4 + 3 + 2 = 14 at the default weight.
  for (int wins = configuration->GetIntConfiguration("HardMode.lastNWin", 5); wins > 0; --wins) {
    OnMatch3End(Match3ResultType::Win, 5, 10);
  }
}

}  // namespace quimbrell
