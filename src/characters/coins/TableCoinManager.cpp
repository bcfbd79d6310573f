/*
 * Counts the coins collected in a day and hands out a timed startup reward on the tables. The
 * settings and the saved progress are read once at startup, after the data and configuration
 * managers are ready; later changes are written back through SaveData.
 */
#include "characters/coins/TableCoinManager.h"

#include <algorithm>

#include "backend/sdk/Timestamp.h"
#include "characters/seating/SeatingManager.h"
#include "characters/seating/Table.h"
#include "core/config/GameConfigurationManager.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"

namespace quimbrell {

namespace {

constexpr std::int64_t secondsADay = 86400;

}  // namespace

int TableCoinManager::GetCurrentDay() {
  // Whole days since the epoch, rounded down: 172799 seconds is day 1 and 172800 is day 2.
  return static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds() / secondsADay);
}

bool TableCoinManager::CanInitialize() const {
  return BaseManager::CanInitialize() && dataManager && dataManager->IsReady() && configuration &&
         configuration->IsReady();
}

engine::Routine TableCoinManager::InitializeManager() {
  DailyMaxCoin = configuration->GetIntConfiguration("TableCoin.DailyMax", 15);
  SingleCoinAmount = configuration->GetIntConfiguration("TableCoin.SingleCoin.Amount", 1);
  DoubleCoinAmount = configuration->GetIntConfiguration("TableCoin.DoubleCoin.Amount", 2);
  SingleCoinPercentage = configuration->GetFloatConfiguration("TableCoin.SingleCoin.Percentage", 0.25f);
  DoubleCoinPercentage = configuration->GetFloatConfiguration("TableCoin.DoubleCoin.Percentage", 0.05f);
  StartupRewardInterval = configuration->GetIntConfiguration("TableCoin.StartupCoin.Interval", 10800);
  StartupRewardCoin = configuration->GetIntConfiguration("TableCoin.StartupCoin.Amount", 3);
  // Loading comes before CheckDay, or the saved count would overwrite the reset.
  LoadData();
  // Only here: a run that goes on past midnight keeps counting against the day it began on.
  CheckDay();
  SetManagerReady();
  co_return;
}

void TableCoinManager::CheckDay() {
  const int today = GetCurrentDay();
  // A server day that is earlier than the saved one changes nothing, so a clock set back doesn't
  // clear the count.
  if (_daySinceEpoch >= today) return;
  _collectedCoin = 0;
  _daySinceEpoch = today;
}

bool TableCoinManager::IsStartupRewardReady() const {
  // Strictly later than the interval: given at 1000 with the default 10800, it is ready from
  // 11801.
  return _startupRewardTime + StartupRewardInterval < NimbCore::Timestamp::GetServerTimeInSeconds();
}

void TableCoinManager::StartupRewardGiven() {
  _startupRewardTime = static_cast<int>(NimbCore::Timestamp::GetServerTimeInSeconds());
  SaveData(false);
}

void TableCoinManager::OnCollectCoin(int value) {
  // The coin moves from the table count to the collected count, so the sum of the two stays the
  // same.
  _onTableCoin -= value;
  _collectedCoin += value;
  SaveData(false);
}

void TableCoinManager::Reset() {
  _collectedCoin = 0;
  // Zero lies so far back that the startup reward is ready again at once; the day is left as it
  // was.
  _startupRewardTime = 0;
  SaveData(false);
}

void TableCoinManager::PlaceStartupReward() {
  const int count = std::min(IsStartupRewardReady() ? StartupRewardCoin : 0, GetAvailableCoinAmount());
  if (count <= 0 || !seating) return;
  const auto tables = seating->GetCoinableTablesFor(count);
  // Also guards the modulo below against zero tables. The reward time is untouched, so the reward
  // isn't lost.
  if (tables.empty()) return;  // waits for a later start
  // Deals the coins round the tables: 3 coins on 2 tables gives 2 to the first and 1 to the
  // second.
  for (int i = 0; i < count; ++i) tables[i % tables.size()]->AddCoin(1);
  StartupRewardGiven();
}

void TableCoinManager::LoadData() {
  const auto saved = dataManager->GetData<NimbTableCoinData>();
  if (!saved) return;
  _collectedCoin = saved->DailyCollectedCoin;
  _daySinceEpoch = saved->DaySinceEpoch;
  _startupRewardTime = saved->LastStartupRewardTime;
}

void TableCoinManager::SaveData(bool isImmediate) {
  // Nothing is written before startup has finished, so the defaults can't replace saved progress.
  if (!IsReady()) return;
  auto section = dataManager->GetData<NimbTableCoinData>();
  if (!section) section = std::make_shared<NimbTableCoinData>();
  section->DailyCollectedCoin = _collectedCoin;
  section->DaySinceEpoch = _daySinceEpoch;
  section->LastStartupRewardTime = _startupRewardTime;
  dataManager->SetData(section, isImmediate);
}

}  // namespace quimbrell
