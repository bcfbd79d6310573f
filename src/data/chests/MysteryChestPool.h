#pragma once

#include "data/chests/MysteryChest.h"

namespace quimbrell {

class IPoolMultiplierFunction {
 public:
  virtual ~IPoolMultiplierFunction() = default;
  virtual float GetValue(float value) const = 0;
};

// Decides what each opening of a chest yields. The first is always something new; the more has been given,
// the likelier a repeat becomes.
class MysteryChestPool {
 public:
  using Draw = std::optional<MysteryChestReward>;

  explicit MysteryChestPool(const MysteryChest& chest)
      : poolMultiplier(chest.PoolMultiplier), waitingRewards(chest.GetAllRewards()) {}

  Draw PopReward(const IPoolMultiplierFunction* function = nullptr);

  // The state as it is saved.
  std::vector<int> GetGivenRewardIds() const;
  void InitGivenRewards(const std::vector<int>& rewardIds);

 private:
  static constexpr int poolRatioLimit = 10;  // the lowest chance of a new reward, in percent

  Draw FromWaitingPool();
  Draw FromGivenPool() const;
  void MarkGiven(int rewardId);

  float poolMultiplier;
  MysteryChest::Rewards waitingRewards;
  MysteryChest::Rewards givenRewards;
  MysteryChest::Rewards givenUniqueRewards;
};

}  // namespace quimbrell
