#pragma once

#include "core/managers/BaseManager.h"
#include "economy/inventory/ILevelGetter.h"
#include "economy/inventory/InventoryHandlers.h"

namespace quimbrell {

class DataManager;
struct NimbInventoryData;

// Everything countable that the player holds. Every change goes through Process, which refuses all until
// start-up has added the handlers.
class InventoryManager : public BaseManager {
 public:
  int GetValue(ExchangeType type, int subType) const;
  int GetValue(ScoreType score) const { return GetValue(ExchangeType::Score, static_cast<int>(score)); }
  int GetValue(BoosterType booster) const {
    return GetValue(ExchangeType::Booster, static_cast<int>(booster));
  }
  // Gives what was stored: 0 for a type that has no store.
  int SetValue(ExchangeType type, int subType, int value);

  // False, and nothing changes, when the amount would go below zero.
  bool Process(const ExchangeData& exchange, int reasonId, int reasonItemId = 0,
               const engine::Json& extra = {});

  void AddHandler(std::unique_ptr<IInventoryHandler> handler);
  IInventoryHandler* GetHandler(ExchangeType type) const;
  bool HasHandler(ExchangeType type) const { return handlers.contains(type); }

  std::unique_ptr<ILevelGetter> levelGetter = std::make_unique<DefaultLevelGetter>();
  engine::Event<const ExchangeData&> OnInventoryProcess;

 private:
  bool IsUseAssetLoader() const override { return false; }
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  void LoadData() override;
  void SaveData(bool isImmediate) override;

  engine::Inject<DataManager> dataManager;
  std::shared_ptr<NimbInventoryData> section;
  std::map<ExchangeType, std::unique_ptr<IInventoryHandler>> handlers;
};

}  // namespace quimbrell
