/*
 * Loads the reward packs and hands out pointers into the loaded collection, by name, by prefix or
 * by weighted draw. Until PreloadAssets has filled the collection, lookups find nothing. Pick and
 * GetRewardsWithPrefix share IsUnlocked as their filter, while Get does not use it.
 */
#include "economy/rewards/RewardPackManager.h"

#include "core/utils/FindBy.h"
#include "data/logs/LogManager.h"
#include "economy/exchange/ExchangeExtension.h"

namespace quimbrell {

ENGINE_ASSET(RewardPackCollection);

void RewardPack::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("TranslationKey", TranslationKey);
  a("Probability", Probability);
  a("Rewards", Rewards);
}

void RewardPackCollection::Fields(engine::Archive& a) { a("RewardPacks", RewardPacks); }

void RewardPackCollection::OnLoaded() {
  for (const RewardPack& pack : RewardPacks) {
    // The lookup gives one address per name, so of two packs with the same name one gets back the
    // other's address and loading fails. This needs the loop to run by reference, as a copy would
    // never match. Ids are not checked.
    if (GetByName(pack.Name) != &pack) throw engine::Error("Two reward packs are named {}", pack.Name);
  }
}

const RewardPack* RewardPackCollection::GetByName(std::string_view packName) const {
  return FindBy(RewardPacks, packName, &RewardPack::Name);
}

const RewardPack* RewardPackCollection::GetById(int id) const {
  return FindBy(RewardPacks, id, &RewardPack::Id);
}

engine::Routine RewardPackManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

engine::Routine RewardPackManager::InitializeManager() {
  SetManagerReady();
  co_return;
}

// One locked reward rules out the whole pack. A pack without rewards counts as unlocked.
bool RewardPackManager::IsUnlocked(const RewardPack& pack) const {
  return std::ranges::all_of(pack.Rewards, [this](const ExchangeData& reward) {
    return ExchangeExtension::IsUnlocked(reward, *tutorials);
  });
}

const RewardPack* RewardPackManager::Pick(const std::vector<std::string>& names) const {
  std::vector<const RewardPack*> candidates;
  for (const std::string& name : names) {
    const RewardPack* pack = Get(name);
    if (!pack) {
      // An unknown name is logged and skipped, and the draw goes on with the rest. A name listed
      // twice enters the candidates twice.
      LogManager::sendLogErrorEvent("No rewardPack found with name: " + name, LogPriority::NORMAL,
                                    "RewardPackManager", "Pick");
    } else if (IsUnlocked(*pack)) {
      candidates.push_back(pack);
    }
  }
  return candidates.empty() ? nullptr : GetWeightedRandom(candidates);
}

std::vector<const RewardPack*> RewardPackManager::GetRewardsWithPrefix(std::string_view prefix) const {
  std::vector<const RewardPack*> packs;
  if (!collection) return packs;
  for (const RewardPack& pack : collection->RewardPacks) {
    // Keeps the order of the collection. An empty prefix matches every name, which leaves
    // IsUnlocked as the only filter.
    if (pack.Name.starts_with(prefix) && IsUnlocked(pack)) packs.push_back(&pack);
  }
  return packs;
}

}  // namespace quimbrell
