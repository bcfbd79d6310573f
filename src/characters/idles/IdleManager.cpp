/*
 * Chooses idles in three steps: Candidates filters by character, weight and quest progress, the
 * TryFind methods remove the modes that do not fit the occasion, and Choose draws from what is
 * left. Quest progress is first taken from the quests already done at initialisation, then
 * advanced by each refresh that reports a done quest. The results point into the collection, and
 * null means that nothing fits.
 */
#include "characters/idles/IdleManager.h"

#include "characters/catalogue/CharacterInfoManager.h"
#include "economy/quests/ActiveQuest.h"
#include "economy/quests/QuestManager.h"

namespace quimbrell {

namespace {

bool IsDone(const ActiveQuest& quest) { return quest.IsCompleted() || quest.IsEndedCompletely(); }

}  // namespace

engine::Routine IdleManager::PreloadAssets() {
  ReadCollection(CollectionPath, collection);
  co_await WaitForAssets();
}

bool IdleManager::CanInitialize() const {
  // The quests must be ready because initialisation reads the active ones straight away.
  return BaseManager::CanInitialize() && characterInfos && characterInfos->IsReady() && quests &&
         quests->IsReady();
}

engine::Routine IdleManager::InitializeManager() {
  quests->QuestRefreshed.Subscribe(this,
                                   [this](ActiveQuest& quest) { OnQuestRefreshed(quest.Id, IsDone(quest)); });
  std::vector<int> done;
  for (const auto& quest : quests->activeQuestCollection.GetActiveQuests()) {
    if (IsDone(*quest)) done.push_back(quest->Id);
  }
  if (collection) {
    auto& idles = collection->Idles;
    // Runs backwards, so that erasing an entry does not shift those still to be visited.
    for (auto idle = idles.size(); idle-- > 0;) {
      idles[idle].ChechQuestRequirement(done);
      if (!idles[idle].QuestNotCompleteRequirementsProvided)
        idles.erase(idles.begin() + static_cast<long>(idle));
    }
  }
  SetManagerReady();
  co_return;
}

void IdleManager::OnQuestRefreshed(int questId, bool isCompleted) {
  // Counted as initialisation counts: a quest that is done, once.
  if (!collection || !isCompleted) return;
  auto& idles = collection->Idles;
  for (auto idle = idles.size(); idle-- > 0;) {
    // Refreshes may repeat for the same quest; the record itself ignores one it has already
    // counted.
    idles[idle].UpdateQuestRequirement(questId);
    if (!idles[idle].QuestNotCompleteRequirementsProvided)
      idles.erase(idles.begin() + static_cast<long>(idle));
  }
}

std::vector<const IdleData*> IdleManager::Candidates(int characterId) const {
  std::vector<const IdleData*> candidates;
  if (!collection) return candidates;
  for (const IdleData& idle : collection->Idles) {
    // A weight of zero or less switches an idle off. This also guarantees Choose a positive total.
    if (idle.CharacterId == characterId && idle.Weight > 0 && idle.QuestRequirementsProvided() &&
        idle.QuestNotCompleteRequirementsProvided) {
      candidates.push_back(&idle);
    }
  }
  return candidates;
}

const IdleData* IdleManager::Choose(std::vector<const IdleData*> candidates) const {
  if (candidates.empty()) return nullptr;
  // Priority comes before weight: an idle of priority 5 and weight 1 beats one of priority 2 and
  // weight 100.
  const int highest = std::ranges::max(candidates, {}, &IdleData::Priority)->Priority;
  std::erase_if(candidates, [highest](const IdleData* idle) { return idle->Priority != highest; });
  int total = 0;
  for (const IdleData* idle : candidates) total += idle->Weight;
  // With weights 10 and 30, a roll of 25 leaves 15 after the first idle and -15 after the second,
  // which is returned.
  int roll = engine::Random::Cosmetic().Range(0, total);
  for (const IdleData* idle : candidates) {
    roll -= idle->Weight;
    if (roll < 0) return idle;
  }
  return nullptr;
}

bool IdleManager::HasSpawnIdle(int characterId) const { return TryFindSpawnIdle(characterId) != nullptr; }

const IdleData* IdleManager::TryFindSpawnIdle(int characterId) const {
  auto candidates = Candidates(characterId);
  std::erase_if(candidates, [](const IdleData* idle) { return idle->IdleMode != IdleMode::Spawn; });
  return Choose(std::move(candidates));
}

const IdleData* IdleManager::TryFindIdleCutscene(int characterId, bool hasCurrentIdle,
                                                 const std::vector<const IdleData*>& history) const {
  // Only the latest entry is barred, so such an idle can return after another has played. If it is
  // the sole candidate, the result is null.
  const IdleData* excluded =
      !history.empty() && history.back()->IdleMode == IdleMode::NoSuccessiveLoop ? history.back() : nullptr;
  auto candidates = Candidates(characterId);
  std::erase_if(candidates, [&](const IdleData* idle) {
    if (idle->IdleMode == IdleMode::Spawn || idle->IdleMode == IdleMode::UserClick || idle == excluded)
      return true;
    // Held back until the character has a current idle, so it cannot open a chain.
    if (idle->IdleMode == IdleMode::NotFirstLoop && !hasCurrentIdle) return true;
    // Once looks through the whole history, not just its last entry.
    return idle->IdleMode == IdleMode::Once && std::ranges::count(history, idle) > 0;
  });
  return Choose(std::move(candidates));
}

const IdleData* IdleManager::TryFindUserClickCutscene(int characterId) const {
  auto candidates = Candidates(characterId);
  std::erase_if(candidates, [](const IdleData* idle) { return idle->IdleMode != IdleMode::UserClick; });
  return Choose(std::move(candidates));
}

}  // namespace quimbrell
