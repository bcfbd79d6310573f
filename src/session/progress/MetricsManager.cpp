/*
 * Measures a level while it is played and turns the tallies into log entries. Init empties the
 * tallies and notes how much work the board holds for the goals, the recording calls then add to
 * them, and the sending methods build their extras at the moment they are called. The full extras
 * mix the tallies with the live state of the goals, the move limit and the level, so such a log
 * must be sent while its level is still the current one. Sending does not reset anything.
 */
#include "session/progress/MetricsManager.h"

#include "economy/inventory/InventoryManager.h"
#include "liveops/events/WeeklyEventManager.h"

#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "match3/model/level/LevelManager.h"
#include "match3/rules/goals/LimitManager.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/rules/hints/HintManager.h"
#include "session/boosters/PreLevelBoosters.h"
#include "session/progress/Match3ResultTracker.h"

namespace quimbrell {

namespace {

using Match3::DropType;
using Match3::TargetType;

// The work that the board still holds for a goal. Nothing for the goals that are plain counts.
std::optional<int> MeasureWork(TargetType type) {
  // Reads the board as it stands now, so the same call gives the starting work during Init and the
  // work left later on.
  const Match3::HintManager& board = *Match3::HintManager::Instance;
  switch (type) {
    case TargetType::Box:
      return board.GetObstacleDurabilityScore(Match3::ObstacleType::Box1);
    case TargetType::Candle:
      return board.GetObstacleDurabilityScore(Match3::ObstacleType::Candle1);
    case TargetType::Honey:
      return board.GetObstacleDurabilityScore(Match3::ObstacleType::Honey1);
    case TargetType::Gnome:
      return board.GetGnomeDurabilityScore();
    case TargetType::Almond:
      return board.GetAlmondDurabilityScore();
    case TargetType::CookieAnimal1:
      return board.GetTeaCupDurabilityScore();
    case TargetType::Pie:
      return board.GetBlockDurabilityScore(Match3::BlockType::PieBlock);
    default:
      return std::nullopt;
  }
}

int SumOf(const auto& counts) {
  int sum = 0;
  for (const auto& [kind, count] : counts) sum += count;
  return sum;
}

float Ratio(int part, int whole) {
  // The cast comes before the division, since 3 / 4 in whole numbers would be 0. A whole of 0
  // gives 0 instead of dividing by it.
  return whole == 0 ? 0 : static_cast<float>(part) / static_cast<float>(whole);
}

// Halves round up, as the reports expect.
std::string TwoDecimals(float value) { return fmt::format("{:.2f}", std::round(value * 100) / 100); }

}  // namespace

ENGINE_COMPONENT(MetricsManager);

void MetricsManager::Init() {
  // Must come first: the streak and the starting work below are written into the same counts that
  // this empties.
  Clear();
  const engine::Inject<WeeklyEventManager> events;
  // Outside an active streak event the count stays 0, and streakNumber in the logs with it.
  if (events && events->IsEventActive(WeeklyEventType::StreakEvent)) {
    const engine::Inject<InventoryManager> inventory;
    counts.streakCount = inventory->GetValue(ScoreType::Streak);
  }
  PrepareInitialTargetCounts();
}

void MetricsManager::PrepareInitialTargetCounts() {
  for (const auto& goal : Match3::TargetManager::Instance->currentTargets) {
    if (const auto work = MeasureWork(goal->targetType))
      counts.initialDurabilityScores[goal->targetType] = *work;
  }
}

void MetricsManager::RecordRainbowUse(DropType partner) {
  // A partner that is none of the four below raises only this total. Each comparison adds 1 or 0,
  // and both firework directions share one count.
  ++counts.usedRainbowCount;
  counts.usedRainbowBombCount += partner == DropType::Bomb;
  counts.usedRainbowFireworkCount +=
      partner == DropType::FireworkHorizontal || partner == DropType::FireworkVertical;
  counts.usedRainbowRainbowCount += partner == DropType::Rainbow;
  counts.usedRainbowPlaneCount += partner == DropType::Plane;
}

int MetricsManager::GetUsedPowerUpCount() const { return SumOf(counts.usedPoweredUpCounts); }

int MetricsManager::GetTotalUsedBoosterCount() const { return SumOf(counts.usedBoosterCounts); }

int MetricsManager::GetUsedRainbowComboCount() const {
  // Sums the four partners that are told apart, so a rainbow used with another one is not a combo
  // here.
  return counts.usedRainbowBombCount + counts.usedRainbowPlaneCount + counts.usedRainbowRainbowCount +
         counts.usedRainbowFireworkCount;
}

float MetricsManager::GetTargetCompleteRatio(const Match3::TargetModel& goal) const {
  const auto found = counts.initialDurabilityScores.find(goal.targetType);
  // A board that starts without the goal's pieces, and spawns them later, has no work to measure.
  if (found == counts.initialDurabilityScores.end() || found->second == 0)
    return Ratio(goal.current, goal.goal);
  // The work done is what has gone since the start: 20 at first and 5 now gives 15 / 20 = 0.75.
  // The dereference relies on PrepareInitialTargetCounts, which stores only types that MeasureWork
  // can measure.
  return Ratio(found->second - *MeasureWork(goal.targetType), found->second);
}

engine::Json MetricsManager::GenerateLogExtras() const {
  const Match3::LimitManager& limits = *Match3::LimitManager::Instance;
  const int moves = counts.movesMadeCount;

  engine::Json extras;
  extras["anyBoostersUsed"] = GetTotalUsedBoosterCount() > 0;
  for (const auto& [type, count] : counts.usedBoosterCounts)
    extras["boosterStats"][engine::EnumName(type)] = count;
  extras["extraMovesUsed"] = counts.extraMovesTakenCount > 0;
  extras["extraMovesTotal"] = counts.extraMovesTakenCount;
  extras["movesLeft"] = limits.GetRemainingMoves();
  extras["movesMade"] = moves;
  extras["movesBegin"] = limits.GetInitialMoves();
  extras["powerupUsed"] = GetUsedPowerUpCount();
  extras["powerupCombo"] = counts.usedComboCount;
  extras["rainbowComboTotal"] = GetUsedRainbowComboCount();
  extras["rainbowComboBomb"] = counts.usedRainbowBombCount;
  extras["rainbowComboPlane"] = counts.usedRainbowPlaneCount;
  extras["rainbowComboRainbow"] = counts.usedRainbowRainbowCount;
  extras["rainbowComboFirework"] = counts.usedRainbowFireworkCount;
  // Both ratios are left out before the first move, so a reader of the log can tell that case from
  // a true 0.
  if (moves > 0) extras["rainbowComboRatio"] = Ratio(GetUsedRainbowComboCount(), moves);
  extras["randomLevel"] = levelManager->IsRandomMode();
  // Written as text with two decimals, while the rainbow ratio stays a number. One power-up in
  // eight moves is 0.125 and comes out as 0.13.
  if (moves > 0) extras["powerupRatio"] = TwoDecimals(Ratio(counts.createdPowerUpCount, moves));
  extras["shuffle"] = counts.shuffleCount;
  // Numbered from 1 in the order of currentTargets, so target1 is the first goal whatever its
  // type.
  for (int number = 0; const auto& goal : Match3::TargetManager::Instance->currentTargets) {
    extras[fmt::format("target{}", ++number)] = TwoDecimals(GetTargetCompleteRatio(*goal));
  }
  extras["tryNumber"] = resultTracker->GetTryCount();
  extras["easyMode"] = levelManager->IsEasyMode();
  extras["hardMode"] = levelManager->IsHardMode();
  extras["streakNumber"] = counts.streakCount;
  return extras;
}

engine::Json MetricsManager::GenerateTipLogExtras() const { return {{"shuffle", counts.shuffleCount}}; }

void MetricsManager::SendLevelCompleteLogs() const {
  LogManager::LogAction(LogConstants::M3_LEVEL_SUCCESS, levelManager->currentLevelNo, GenerateLogExtras());
  LogManager::LogState(LogConstants::M3_LEVEL_UP);
}

void MetricsManager::SendLevelFailLogs() const {
  LogManager::LogAction(LogConstants::M3_LEVEL_FAIL, levelManager->currentLevelNo, GenerateLogExtras());
}

void MetricsManager::SendLevelQuitLogs() const {
  LogManager::LogAction(LogConstants::M3_LEVEL_QUIT, levelManager->currentLevelNo, GenerateLogExtras());
}

void MetricsManager::SendLevelLogs() const {
  // A level without a purchase sends no such log. The value sent below is the number of purchases,
  // not of moves gained.
  if (counts.extraMovesTakenCount == 0) return;
  LogManager::LogAction(LogConstants::M3_EXTRA_MOVE_BUY, counts.extraMovesTakenCount, GenerateLogExtras());
}

void MetricsManager::SendTipLevelCompleteLogs() const {
  LogManager::LogAction(LogConstants::M3_LEVEL_FINISH_TIP, levelManager->currentLevelNo,
                        GenerateTipLogExtras());
}

void MetricsManager::SendTipLevelQuitLogs() const {
  LogManager::LogAction(LogConstants::M3_LEVEL_QUIT_TIP, levelManager->currentLevelNo,
                        GenerateTipLogExtras());
}

void MetricsManager::SendBoosterUseLog(BoosterType type) const {
  const int action =
      IsPreLevelBooster(type) ? LogConstants::M3_USE_BOOSTER_PREGAME : LogConstants::M3_USE_BOOSTER_INGAME;
  // The extras hold what has been counted so far, so this use is among them only if
  // RecordBoosterUse ran first.
  LogManager::LogAction(action, static_cast<int>(type), GenerateLogExtras());
}

}  // namespace quimbrell
