#pragma once

#include "core/managers/BaseManager.h"
#include "data/timers/ITimeRegister.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

class GameConfigurationManager;
class Match3ResultTracker;
class MockScoreManager;
class RewardPackManager;
class TimeManager;
struct RewardPack;

struct DailyGiftReadySignal {};
struct DailyGiftClaimedSignal {};

// From a level on, a gift waits on the HUD every few hours. It is drawn and claimed as its popup opens.
class DailyGiftManager : public BaseManager, public ITimeRegister {
 public:
  static constexpr char TimeKey[] = "DailyGift";
  static constexpr char ClaimedPlayerPrefKey[] = "DailyGiftClaimed";

  bool IsDailyGiftUnlocked() const;
  bool IsDailyGiftReady() const;
  // Null when no pack could be drawn; the gift is claimed all the same.
  const RewardPack* OnClaim();
  // Up to two other gifts, for the boxes that were not picked.
  std::vector<const RewardPack*> GetAlternativePacks(const RewardPack* selected) const;
  double GetRemainingTime() const;  // 0 without a running timer

  int GetTimeInterval() const { return _timeInterval; }
  void SetTimeInterval(int seconds) { _timeInterval = seconds; }
  void SetRemainingTime(float seconds);
  void DeleteTimeEntry();

  void onTimeFinish(const std::string& subscribeKey, int callTimes) override;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<MockScoreManager> progress;
  engine::Inject<Match3ResultTracker> results;
  engine::Inject<TimeManager> timers;
  engine::Inject<RewardPackManager> packs;
  engine::Inject<engine::SignalBus> signalBus;

  int _timeInterval = 43200;
};

}  // namespace quimbrell
