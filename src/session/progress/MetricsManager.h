/*
 * Holds the tallies of one level in a single struct, filled through small recorders and read back
 * through getters and the log builders. Keeping them together lets one assignment reset them all,
 * so a new tally belongs in that struct and not beside it. Other code can reach the component
 * through a static reference that is set when it awakes, so it must not be used earlier.
 */
#pragma once

#include "economy/ExchangeData.h"
#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"
#include "match3/model/Vocabulary.h"

namespace Match3 {
class LevelManager;
struct TargetModel;
}  // namespace Match3

namespace quimbrell {

class Match3ResultTracker;

// Counts what the player does during one level, and writes the logs about it.
class MetricsManager : public engine::Component {
 public:
  static inline engine::Ref<MetricsManager> Instance;

  void Init();  // once the board is built, since it measures the work that the goals need
  // Assigning a fresh Counts also brings back the zero entries of usedBoosterCounts, which
  // emptying the map would lose.
  void Clear() { counts = {}; }

  void RecordMove() { ++counts.movesMadeCount; }
  void RecordCreatedPowerUp() { ++counts.createdPowerUpCount; }
  void RecordPowerUpUse(Match3::DropType type) { ++counts.usedPoweredUpCounts[type]; }
  void RecordComboUse() { ++counts.usedComboCount; }
  void RecordRainbowUse(Match3::DropType partner);
  void RecordShuffle() { ++counts.shuffleCount; }
  void RecordBoosterUse(BoosterType type) { ++counts.usedBoosterCounts[type]; }
  void RecordExtraMoveBuy() { ++counts.extraMovesTakenCount; }
  // Overwrites and does not add, so the latest offer stands.
  void RecordOfferIndex(int index) { counts.offerIndex = index; }

  int GetExtraMoveBuyCount() const { return counts.extraMovesTakenCount; }
  int GetOfferIndex() const { return counts.offerIndex; }  // the order of the last offer taken; 0 for none
  int GetMadePowerupCount() const { return counts.createdPowerUpCount; }
  int GetUsedPowerUpCount() const;
  int GetTotalUsedBoosterCount() const;
  int GetUsedRainbowComboCount() const;
  int GetUsedRainbowBombCount() const { return counts.usedRainbowBombCount; }
  int GetUsedRainbowPlaneCount() const { return counts.usedRainbowPlaneCount; }
  int GetUsedRainbowFireworkCount() const { return counts.usedRainbowFireworkCount; }
  int GetUsedRainbowRainbowCount() const { return counts.usedRainbowRainbowCount; }
  float GetTargetCompleteRatio(const Match3::TargetModel& goal) const;

  engine::Json GenerateLogExtras() const;
  engine::Json GenerateTipLogExtras() const;

  void SendLevelCompleteLogs() const;
  void SendLevelFailLogs() const;
  void SendLevelQuitLogs() const;
  void SendLevelLogs() const;  // of the offers taken, if any
  void SendTipLevelCompleteLogs() const;
  void SendTipLevelQuitLogs() const;
  void SendBoosterUseLog(BoosterType type) const;

 private:
  struct Counts {
    std::map<Match3::DropType, int> usedPoweredUpCounts;
    // These five start at 0 so that boosterStats names them even when they went unused. The zeros
    // leave the sum alone, so anyBoostersUsed stays false.
    engine::OrderedMap<BoosterType, int> usedBoosterCounts = {{BoosterType::Hammer, 0},
                                                              {BoosterType::RainbowHammer, 0},
                                                              {BoosterType::Rainbow, 0},
                                                              {BoosterType::BombAndFirework, 0},
                                                              {BoosterType::DoublePlanes, 0}};
    int shuffleCount = 0;
    // Purchases and not moves: RecordExtraMoveBuy adds one however many moves were gained.
    int extraMovesTakenCount = 0;
    int movesMadeCount = 0;
    int createdPowerUpCount = 0;
    int usedComboCount = 0;
    // Rainbow uses with whatever partner. The four counts below split out certain partners, so
    // they can add up to less.
    int usedRainbowCount = 0;
    int usedRainbowBombCount = 0;
    int usedRainbowFireworkCount = 0;
    int usedRainbowPlaneCount = 0;
    int usedRainbowRainbowCount = 0;
    int streakCount = 0;
    int offerIndex = 0;
    // Filled once, by Init. A type that is absent or 0 here makes GetTargetCompleteRatio fall back
    // on the goal's own count.
    std::map<Match3::TargetType, int> initialDurabilityScores;
  };

  void OnAwake() override { Instance = this; }
  void PrepareInitialTargetCounts();

  engine::Inject<Match3ResultTracker> resultTracker;
  engine::Inject<Match3::LevelManager> levelManager;

  Counts counts;
};

}  // namespace quimbrell
