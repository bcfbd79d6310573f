#pragma once

#include "core/managers/BaseManager.h"
#include "engine/crypto/Uuid.h"

namespace Match3 {
class LevelManager;
}  // namespace Match3

namespace NimbCore {
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

class DataManager;
class GameConfigurationManager;
class MockScoreManager;
class TipManager;
struct NimbMatch3ResultData;

// The numbers are saved.
ENGINE_ENUM(Match3ResultType, None = -1, Lose = 0, Win = 1, Quit = 2);
// The story's speeches are chosen by these numbers.
ENGINE_ENUM(Match3PerformanceType, None = 0, Win = 1, EasyWin = 2, LastMoveWin = 3, Lose = -1,
            LosesInRow = -2, Quit = 10, TipLevel = 20);

struct Match3Result {
  static Match3Result FromNimbData(const NimbMatch3ResultData& saved);
  NimbMatch3ResultData toNimbData() const;

  Match3ResultType resultType = Match3ResultType::None;
  int remainingMove = 0;
  int totalMove = 0;
  int resultLevel = 0;
  int sessionIndex = 0;     // its place within the run that produced it
  std::string sessionGuid;  // of that run
};

// Keeps the player's latest results and tries, and tells from them how the player is doing and whether the
// next level should be made easier. Every change is saved at once.
class Match3ResultTracker : public BaseManager {
 public:
  using Results = std::vector<Match3Result>;  // oldest first

  static constexpr std::size_t maxResultCount = 10;

  static int GetWinStreak(const Results& results);
  static int GetLoseStreak(const Results& results);  // quitting counts as losing

  void OnMatch3End(Match3ResultType resultType, int remainingMove, int totalMove);
  const Results& GetAllResults() const { return allResults; }
  Results GetSessionResults() const;  // those of this run
  Match3PerformanceType GetPerformance(const Results& results) const;
  Match3PerformanceType GetPerformanceConclusion(bool sessionBased) const;

  // A try is the first move of a level. They are counted since the last win.
  int GetTryCount() const { return tryCount; }
  void IncreaseTryCount();
  void ResetTryCount();

  int GetLastWinTime() const { return lastWinTime; }
  void RegisterWinTime();
  void RegisterRandomMode();

  bool IsEasyModeAvailable() const;
  bool IsHardModeAvailable() const { return false; }  // switched off in this edition
  int GetHardnessFactor() const;

  // Cheats.
  void SetEasyMode(int time);
  void SetHardMode();

  bool RezCommented = false;  // the host has spoken about the latest result

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  int EasyModeMinTries() const;

  engine::Inject<DataManager> dataManager;
  engine::Inject<MockScoreManager> mockScoreManager;
  engine::Inject<Match3::LevelManager> levelManager;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<TipManager> tipManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;

  Results allResults;
  const std::string sessionGuid = engine::Uuid::New();
  int sessionIndex = 0;
  int tryCount = 0;
  int lastWinTime = 0;  // server seconds
  bool isRandomMode = false;
};

}  // namespace quimbrell
