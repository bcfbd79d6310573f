/*
 * Reads the idle records and tracks, for each, how many required quests are done and whether a
 * completed quest rules it out. The first check takes the whole list of completed quests; later
 * ones arrive singly.
 */
#include "characters/idles/IdleData.h"

#include <algorithm>

namespace quimbrell {

ENGINE_ASSET(IdleCollection);

void IdleData::Fields(engine::Archive& a) {
  a("Id", Id);
  a("CharacterId", CharacterId);
  a("CutsceneName", CutsceneName);
  a("Weight", Weight);
  a("Priority", Priority);
  a("QuestRequirements", QuestRequirements);
  a("QuestNotCompleteRequirements", QuestNotCompleteRequirements);
  a("IdleMode", IdleMode);
}

void IdleCollection::Fields(engine::Archive& a) { a("Idle", Idles); }

void IdleData::ChechQuestRequirement(const std::vector<int>& completedQuestIds) {
  for (const int id : completedQuestIds) {
    if (std::ranges::count(QuestNotCompleteRequirements, id)) {
      // One excluding quest is enough, and the count no longer matters.
      QuestNotCompleteRequirementsProvided = false;
      return;
    }
    // With requirements 3 and 8 and completed quests 3 and 5, the count is 1 of 2, so the idle
    // must wait.
    if (std::ranges::count(QuestRequirements, id) && !std::ranges::count(countedQuests, id)) {
      countedQuests.push_back(id);
      ++CountOfQuestRequirementsProvided;
    }
  }
  QuestNotCompleteRequirementsProvided = true;
}

void IdleData::UpdateQuestRequirement(int questId) {
  // Counted once, when it is done: a quest changes state many times on its way.
  if (!QuestNotCompleteRequirementsProvided || !std::ranges::count(QuestRequirements, questId) ||
      std::ranges::count(countedQuests, questId)) {
    return;
  }
  countedQuests.push_back(questId);
  ++CountOfQuestRequirementsProvided;
}

}  // namespace quimbrell
