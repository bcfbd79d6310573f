#pragma once

#include "core/managers/BaseManager.h"

namespace quimbrell {

class DataManager;

struct BadgeSignal {
  std::string Name;
  bool State = false;  // whether it is there now
};

// Named markers of something new, each with a count, behind the red dots.
class BadgeManager : public BaseManager {
 public:
  bool HasBadge(const std::string& badgeName) const { return Badges.contains(badgeName); }
  void AddBadge(const std::string& badgeName);
  void RemoveBadge(const std::string& badgeName);  // counts down by one; it must be there
  void ClearBadge(const std::string& badgeName);

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<DataManager> dataManager;
  engine::Inject<engine::SignalBus> signalBus;
  engine::OrderedMap<std::string, int> Badges;
};

}  // namespace quimbrell
