#pragma once

#include "core/utils/SpritePath.h"
#include "economy/ExchangeData.h"
#include "engine/content/Asset.h"

namespace quimbrell {

ENGINE_ENUM(MysteryChestType, Standart);
ENGINE_ENUM(MysteryChestKeyType, None, Standart, Special);
ENGINE_ENUM(MysteryChestRewardTag, None, Common, Premium, Rare, Epic, Legendary, Mystery = 9);

struct MysteryChestReward {
  void Fields(engine::Archive& a);

  int RewardId = 0;
  ExchangeData RewardData;
  int Order = 0;
  float Probability = 0;  // its weight in a draw
  MysteryChestRewardTag Tag{};
  std::string Description;
  bool RequiredForBigReward = false;
  bool UniqueReward = false;  // drawn once at most until the pool has run dry
};

// A timed offer of which each opening yields one reward. The big reward stands apart from the others.
struct MysteryChest {
  using Rewards = std::vector<MysteryChestReward>;

  void Fields(engine::Archive& a);

  const MysteryChestReward* GetReward(int rewardId) const;
  const MysteryChestReward* GetBigReward() const { return GetReward(BigRewardId); }
  Rewards GetAllRewards() const;  // but for the big one
  Rewards GetRequiredRewards() const;
  Rewards GetUnrequiredRewards() const;

  bool CanBuyWithCash() const { return OpenWithCashAmount > 0; }
  bool CanBuyWithKey() const { return OpenWithKeyType != MysteryChestKeyType::None; }
  bool CanBuyWithKeyType(MysteryChestKeyType type) const {
    return CanBuyWithKey() && type == OpenWithKeyType;
  }
  bool HaveFreeChestTimer() const { return FreeChestInterval > 0; }
  bool IsActive() const;  // when the player entered the game
  int GetRemainingTime() const;

  int Id = 0;
  MysteryChestType Type{};
  std::string ChestName;
  SpritePath FeaturedSprite;
  std::string FeaturedDescription;
  int BigRewardId = 0;
  Rewards MysteryChestRewards;
  int InitialChestCount = 0;
  int FreeChestInterval = 0;
  int OpenWithCashAmount = 0;
  MysteryChestKeyType OpenWithKeyType{};
  int OpenWithKeySubType = 0;
  int OpenWithKeyAmount = 0;
  float KeyDropRate = 0;
  float PoolMultiplier = 0;    // percentage points by which each given reward lowers the chance of a new one
  std::int64_t StartDate = 0;  // server seconds
  std::int64_t EndDate = 0;
};

struct MysteryChestCollection : engine::Asset {
  void Fields(engine::Archive& a) override { a("MysteryChest", MysteryChests); }

  const MysteryChest* GetChestById(int id) const;
  std::vector<const MysteryChest*> GetActiveChests() const;

  std::vector<MysteryChest> MysteryChests;
};

}  // namespace quimbrell
