/*
 * Answers requirements by reading the player's saved data afresh on each check and keeping no
 * result. IsReady passes on the state of the data manager, which has to be ready before a check
 * makes sense.
 */
#include "economy/quests/QuestRequirementController.h"

#include "data/sections/PlayerSections.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "economy/quests/ActiveQuest.h"

namespace quimbrell {

bool QuestRequirementController::IsReady() const { return _dataManager->IsReady(); }

bool QuestRequirementController::CheckRequirement(const Requirement& requirement) const {
  if (requirement.Type == RequirementType::Level)
    return _dataManager->GetData<NimbCommonData>()->Level >= requirement.Value;
  if (requirement.Type != RequirementType::Quest) return false;

  const auto saved = _dataManager->GetData<NimbQuestsData>();
  // The save keys its quests by text, so requirement 12 is looked up as "12".
  const std::string id = std::to_string(requirement.Value);
  if (saved->CompletedQuests.contains(id)) return true;
  // A quest may be finished while still in the active list. The contains test must come first,
  // because at throws on a missing key.
  return saved->Quests.contains(id) &&
         saved->Quests.at(id).QuestState == static_cast<int>(QuestStateType::Finished);
}

std::string QuestRequirementController::ToString(const Requirement&) const {
  throw engine::Error("Quest requirements have no readable form");
}

}  // namespace quimbrell
