#pragma once

#include "core/managers/BaseManager.h"
#include "economy/inventory/ILevelGetter.h"

namespace quimbrell {

class DataManager;
struct NimbCommonData;

// Keeps the player's level: the next master level to play. A win is first written ahead into the
// preferences and into the save, with its rewards, and GetLevel goes on giving the won level until Submit, or
// the next start, applies it.
class MockScoreManager : public BaseManager {
 public:
  static constexpr char playerPrefKey[] = "LEVEL_COMMIT";

  int GetLevel() const;  // 0 until it is ready
  void IncreaseAndCommitLevel();
  void Submit();
  void ClearPlayerPrefData();
  void SetLevelCheat(int levelToSet);

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;

  int CommittedLevel() const;
  void Sync();

  engine::Inject<DataManager> dataManager;
  std::shared_ptr<NimbCommonData> common;
};

class LevelGetter : public ILevelGetter {
 public:
  explicit LevelGetter(engine::Ref<MockScoreManager> manager) : manager(manager) {}
  int GetLevel() const override { return manager->GetLevel(); }

 private:
  engine::Ref<MockScoreManager> manager;
};

}  // namespace quimbrell
