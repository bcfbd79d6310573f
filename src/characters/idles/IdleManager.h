#pragma once

#include <memory>
#include <vector>

#include "characters/idles/IdleData.h"
#include "core/managers/BaseManager.h"

namespace quimbrell {

class CharacterInfoManager;
class Cutscene;
class QuestManager;

// Chooses the idle scenes of the story characters.
class IdleManager : public BaseManager {
 public:
  static constexpr char CollectionPath[] = "Idles";

  bool HasSpawnIdle(int characterId) const;
  const IdleData* TryFindSpawnIdle(int characterId) const;
  // The character's current idle (null before its first) and what it has played, oldest first.
  const IdleData* TryFindIdleCutscene(int characterId, bool hasCurrentIdle,
                                      const std::vector<const IdleData*>& history) const;
  const IdleData* TryFindUserClickCutscene(int characterId) const;

  // A quest that has changed state: counts toward the idles that need it, once it is done.
  void OnQuestRefreshed(int questId, bool isCompleted);
  const std::shared_ptr<IdleCollection>& Collection() const { return collection; }
  // For tests and tools.
  void SetCollection(std::shared_ptr<IdleCollection> value) { collection = std::move(value); }

 private:
  engine::Routine PreloadAssets() override;
  bool CanInitialize() const override;
  engine::Routine InitializeManager() override;
  const IdleData* Choose(std::vector<const IdleData*> candidates) const;
  std::vector<const IdleData*> Candidates(int characterId) const;

  engine::Inject<CharacterInfoManager> characterInfos;
  engine::Inject<QuestManager> quests;
  std::shared_ptr<IdleCollection> collection;
};

}  // namespace quimbrell
