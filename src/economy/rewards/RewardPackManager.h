#pragma once

#include "core/extensions/JoxListExtensions.h"
#include "core/managers/BaseManager.h"
#include "economy/ExchangeData.h"

namespace quimbrell {

class TutorialManager;

struct RewardPack : IWeighted {
  void Fields(engine::Archive& a);
  int GetWeight() const override { return Probability; }

  int Id = 0;
  std::string Name;
  std::string TranslationKey;
  int Probability = 0;
  std::vector<ExchangeData> Rewards;
};

class RewardPackCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  const RewardPack* GetByName(std::string_view packName) const;
  const RewardPack* GetById(int id) const;

  std::vector<RewardPack> RewardPacks;
};

// Named, weighted bundles of rewards. The packs last as long as the manager; null means none.
class RewardPackManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "RewardPacks";

  const RewardPack* Get(std::string_view packName) const {
    return collection ? collection->GetByName(packName) : nullptr;
  }

  // These two pass over the packs that hold a booster which the player has not met yet.
  const RewardPack* Pick(const std::vector<std::string>& names) const;
  std::vector<const RewardPack*> GetRewardsWithPrefix(std::string_view prefix) const;

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;
  bool IsUnlocked(const RewardPack& pack) const;

  engine::Inject<TutorialManager> tutorials;
  std::shared_ptr<RewardPackCollection> collection;
};

}  // namespace quimbrell
