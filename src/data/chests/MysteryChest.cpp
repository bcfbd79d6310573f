/*
 * Describes mystery chests as catalogue records and answers questions about their rewards and
 * running time. GetAllRewards leaves out the big reward, and the required and unrequired lists
 * divide what remains by a flag. Lookups by id return pointers into the record's own lists,
 * whereas the reward lists are copies. Whether a chest is active depends on the enter time, but
 * its remaining time on the server's clock.
 */
#include "data/chests/MysteryChest.h"

#include "backend/sdk/Timestamp.h"

namespace quimbrell {

using NimbCore::Timestamp;

ENGINE_ASSET(MysteryChestCollection);

// The quoted names are those the records are stored under, so a member may be renamed here but its
// text has to stay.
void MysteryChestReward::Fields(engine::Archive& a) {
  a("RewardId", RewardId);
  a("RewardData", RewardData);
  a("Order", Order);
  a("Probability", Probability);
  a("Tag", Tag);
  a("Description", Description);
  a("RequiredForBigReward", RequiredForBigReward);
  a("UniqueReward", UniqueReward);
}

void MysteryChest::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Type", Type);
  a("ChestName", ChestName);
  a("FeaturedSprite", FeaturedSprite);
  a("FeaturedDescription", FeaturedDescription);
  a("BigRewardId", BigRewardId);
  a("MysteryChestRewards", MysteryChestRewards);
  a("InitialChestCount", InitialChestCount);
  a("FreeChestInterval", FreeChestInterval);
  a("OpenWithCashAmount", OpenWithCashAmount);
  a("OpenWithKeyType", OpenWithKeyType);
  a("OpenWithKeySubType", OpenWithKeySubType);
  a("OpenWithKeyAmount", OpenWithKeyAmount);
  a("KeyDropRate", KeyDropRate);
  a("PoolMultiplier", PoolMultiplier);
  a("StartDate", StartDate);
  a("EndDate", EndDate);
}

const MysteryChestReward* MysteryChest::GetReward(int rewardId) const {
  const auto found = std::ranges::find(MysteryChestRewards, rewardId, &MysteryChestReward::RewardId);
  // Points into the chest's own list, so it holds only while that list is unchanged. Of two
  // rewards with the same id, the first is found.
  return found == MysteryChestRewards.end() ? nullptr : &*found;
}

MysteryChest::Rewards MysteryChest::GetAllRewards() const {
  // A copy, so that the erasing here and in the two methods below leaves the catalogue whole.
  Rewards rewards = MysteryChestRewards;
  std::erase_if(rewards, [this](const MysteryChestReward& reward) { return reward.RewardId == BigRewardId; });
  return rewards;
}

MysteryChest::Rewards MysteryChest::GetRequiredRewards() const {
  Rewards rewards = GetAllRewards();
  // not_fn makes the flag a callable test and reverses it, so the rewards without the flag are the
  // ones erased.
  std::erase_if(rewards, std::not_fn(&MysteryChestReward::RequiredForBigReward));
  return rewards;
}

MysteryChest::Rewards MysteryChest::GetUnrequiredRewards() const {
  Rewards rewards = GetAllRewards();
  std::erase_if(rewards, std::mem_fn(&MysteryChestReward::RequiredForBigReward));
  return rewards;
}

bool MysteryChest::IsActive() const {
  const std::int64_t entered = Timestamp::GetEnterTimeInSeconds();
  // The start counts and the end does not: from 100 to 200, entering at 100 is in time and at 200
  // too late. Chests that follow each other directly therefore never overlap.
  return StartDate <= entered && entered < EndDate;
}

int MysteryChest::GetRemainingTime() const {
  // Falls below zero once the end has passed, which can happen while IsActive still answers true,
  // since that goes by the enter time.
  return static_cast<int>(EndDate - Timestamp::GetServerTimeInSeconds());
}

const MysteryChest* MysteryChestCollection::GetChestById(int id) const {
  const auto found = std::ranges::find(MysteryChests, id, &MysteryChest::Id);
  return found == MysteryChests.end() ? nullptr : &*found;
}

std::vector<const MysteryChest*> MysteryChestCollection::GetActiveChests() const {
  std::vector<const MysteryChest*> active;
  // Taken by reference because the addresses are kept: they must point into the collection and not
  // at a loop copy. They hold only as long as its list is unchanged.
  for (const MysteryChest& chest : MysteryChests) {
    if (chest.IsActive()) active.push_back(&chest);
  }
  return active;
}

}  // namespace quimbrell
