#pragma once

#include "core/managers/BaseManager.h"

namespace quimbrell {

class DataManager;

ENGINE_ENUM(UnlockType, None, Food, Category, Feature, Booster, Area, Clan);

struct UnlockSignal {
  UnlockType Type = UnlockType::None;
  int Id = 0;
};

// What the player has unlocked. The section has no place for Clan, so those last only until the next start.
class UnlockManager : public BaseManager {
 public:
  bool IsUnlocked(UnlockType type, int subType) const;
  std::vector<int> GetUnlocked(UnlockType type) const;
  void Unlock(UnlockType type, int subType);

 private:
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  std::map<UnlockType, std::vector<int>> _unlockedDict;
};

}  // namespace quimbrell
