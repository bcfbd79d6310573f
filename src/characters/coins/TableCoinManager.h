#pragma once

#include "core/managers/BaseManager.h"

namespace quimbrell {

class DataManager;
class GameConfigurationManager;
class SeatingManager;

// The coins that customers leave on tables: a daily cap over all coins placed, the odds of a drop, and
// a few coins placed at start once every few hours. Saved as the section "TableCoin".
class TableCoinManager : public BaseManager {
 public:
  static int GetCurrentDay();
  void CheckDay();
  int GetAvailableCoinAmount() const { return DailyMaxCoin - _collectedCoin - _onTableCoin; }
  bool IsCoinAvailable() const { return _onTableCoin + _collectedCoin < DailyMaxCoin; }
  bool IsStartupRewardReady() const;
  void StartupRewardGiven();
  int GetNextStartupRewardTime() const { return _startupRewardTime + StartupRewardInterval; }
  int GetDailyCollectedCoin() const { return _collectedCoin; }
  int GetCoinsOnTable() const { return _onTableCoin; }
  int GetLastCoinCollectedDay() const { return _daySinceEpoch; }
  // A pile under seated customers' plates is off the table; when they leave, the table's new drop takes
  // its place.
  void OnCustomerSit(int value) { _onTableCoin -= value; }
  void OnCustomerStand(int value) { _onTableCoin += value; }
  void OnCollectCoin(int value);
  void Reset();
  // Run by the main scene right after the customers start: a few coins on free tables, when it is time.
  void PlaceStartupReward();

  int DailyMaxCoin = 15;
  int SingleCoinAmount = 1;
  int DoubleCoinAmount = 2;
  float SingleCoinPercentage = 0.25f;
  float DoubleCoinPercentage = 0.05f;
  int StartupRewardInterval = 10800;
  int StartupRewardCoin = 3;

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<DataManager> dataManager;
  engine::Inject<GameConfigurationManager> configuration;
  engine::InjectOptional<SeatingManager> seating;

  int _onTableCoin = 0;
  int _collectedCoin = 0;
  int _daySinceEpoch = 0;
  int _startupRewardTime = 0;
};

}  // namespace quimbrell
