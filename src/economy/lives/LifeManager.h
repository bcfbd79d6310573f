#pragma once

#include "core/managers/BaseManager.h"
#include "data/timers/ITimeRegister.h"

namespace quimbrell {

class GameConfigurationManager;
class InventoryManager;
class TimeManager;
class UnlimitedTypeManager;

// The rules of lives: spending, the refill that goes on while the game is closed, and unlimited periods.
// The count itself is the inventory's.
class LifeManager : public BaseManager, public ITimeRegister {
 public:
  static constexpr char TimerKey[] = "LifeUpdateTime";
  static constexpr int MaxLife = 5;

  bool HasLife() const;
  int GetLife() const;
  int GetMaxGainAmount() const { return MaxLife - GetLife(); }
  int GetNextUpdateRemainingTime() const;  // in seconds; 0 when full
  // The seconds from one life to the next as the timers count them, which a developer's time scale shortens.
  double GetPeriodSeconds() const;

  // Both give the count afterwards. Spending more than there is changes nothing and gives -1.
  int SpendLife(int amount, int reasonId, int reasonItemId = 0);
  int GainLife(int amount, int reasonId, int reasonItemId = 0, const engine::Json& extra = {});

  void onTimeFinish(const std::string& key, int callTimes) override;
  void Dispose() override;

  int LifeAddPeriod = defaultPeriodMinutes * 60;  // seconds
  engine::Event<> OnLifeUpdate;

 private:
  static constexpr int defaultPeriodMinutes = 30;

  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  void StartTimer();
  void SetTimerFromKnownStartTime(bool withDelete);
  void AddRefilledLives(int gained);
  double SecondsIntoPeriod() const;
  void OnUnlimitedTypeFinished();

  engine::Inject<TimeManager> timers;
  engine::Inject<InventoryManager> inventory;
  engine::Inject<UnlimitedTypeManager> unlimited;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Inject<engine::SignalBus> signalBus;
  engine::DateTime _lastKnownTimerStart;
};

}  // namespace quimbrell
