#include "data/chests/MysteryChestPool.h"

#include "engine/base/Random.h"

namespace quimbrell {
namespace {

MysteryChestPool::Draw DrawByWeight(const MysteryChest::Rewards& rewards) {
  float total = 0;
  for (const MysteryChestReward& reward : rewards) total += reward.Probability;
  const float drawn = engine::Random::Range(0.f, total);
  float sum = 0;
  for (const MysteryChestReward& reward : rewards) {
    sum += reward.Probability;
    if (drawn < sum) return reward;
  }
  return std::nullopt;
}

}  // namespace

MysteryChestPool::Draw MysteryChestPool::PopReward(const IPoolMultiplierFunction* function) {
  if (!waitingRewards.empty()) {
    const float multiplier = function ? function->GetValue(poolMultiplier) : poolMultiplier;
    const int lost = static_cast<int>(multiplier * static_cast<float>(givenRewards.size()));
    const int chance = std::clamp(100 - lost, poolRatioLimit, 100);
    return engine::Random::Range(0, 100) < chance ? FromWaitingPool() : FromGivenPool();
  }
  if (!givenRewards.empty()) return FromGivenPool();
  waitingRewards = std::exchange(givenUniqueRewards, {});
  return FromWaitingPool();
}

MysteryChestPool::Draw MysteryChestPool::FromWaitingPool() {
  const Draw reward = DrawByWeight(waitingRewards);
  if (reward) MarkGiven(reward->RewardId);
  return reward;
}

MysteryChestPool::Draw MysteryChestPool::FromGivenPool() const { return DrawByWeight(givenRewards); }

void MysteryChestPool::MarkGiven(int rewardId) {
  const auto reward = std::ranges::find(waitingRewards, rewardId, &MysteryChestReward::RewardId);
  if (reward == waitingRewards.end()) return;
  (reward->UniqueReward ? givenUniqueRewards : givenRewards).push_back(*reward);
  waitingRewards.erase(reward);
}

std::vector<int> MysteryChestPool::GetGivenRewardIds() const {
  std::vector<int> ids;
  for (const MysteryChestReward& reward : givenRewards) ids.push_back(reward.RewardId);
  for (const MysteryChestReward& reward : givenUniqueRewards) ids.push_back(reward.RewardId);
  return ids;
}

void MysteryChestPool::InitGivenRewards(const std::vector<int>& rewardIds) {
  for (const int rewardId : rewardIds) MarkGiven(rewardId);
}

}  // namespace quimbrell
