#pragma once

#include <string>
#include <vector>

#include "core/extensions/JoxListExtensions.h"
#include "engine/base/Enum.h"
#include "engine/content/Asset.h"

namespace quimbrell {

ENGINE_ENUM(IdleMode, Spawn, Loop, Once, NoSuccessiveLoop, NotFirstLoop, UserClick);

// An idle scene of a story character: a cutscene played between the story's own, chosen by quest
// progress, priority and weight. One record of the catalogue "Idles".
struct IdleData : IWeighted, IPrioritised {
  void Fields(engine::Archive& a);
  int GetWeight() const override { return Weight; }
  int GetPriority() const override { return Priority; }

  bool QuestRequirementsProvided() const {
    return CountOfQuestRequirementsProvided == static_cast<int>(QuestRequirements.size());
  }
  // From the quests completed at start.
  void ChechQuestRequirement(const std::vector<int>& completedQuestIds);
  // A quest that has just completed; each counts once.
  void UpdateQuestRequirement(int questId);

  int Id = 0;
  int CharacterId = 0;
  std::string CutsceneName;
  int Weight = 0;
  int Priority = 0;
  std::vector<int> QuestRequirements;
  std::vector<int> QuestNotCompleteRequirements;
  IdleMode IdleMode = IdleMode::Loop;
  int CountOfQuestRequirementsProvided = 0;
  bool QuestNotCompleteRequirementsProvided = true;
  std::vector<int> countedQuests;  // run time
};

class IdleCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;

  std::vector<IdleData> Idles;
};

}  // namespace quimbrell
