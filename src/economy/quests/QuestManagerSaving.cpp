/*
 * Brings the quest manager up and moves its state to and from the save. Start-up links the
 * catalogues, loads the saved quests, drops what is no longer defined, and only then starts new
 * quests and completes those already done. Quests that have not completely ended are saved in
 * full; ended ones shrink to an id and a state, which is enough to keep them from starting again.
 */
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogManager.h"
#include "data/sections/ProgressSections.h"
#include "data/store/DataManager.h"
#include "economy/quests/QuestManager.h"
#include "engine/base/Text.h"

namespace quimbrell {

engine::Routine QuestManager::PreloadAssets() {
  ReadCollection("QuestTypes", typeCollection);
  ReadCollection("Quests", questCollection);
  ReadCollection("SerialQuests", serialQuestCollection);
  co_await WaitForAssets();
}

// Loading reads from the data manager and starting quests asks the requirement controller, so both
// must be ready first.
bool QuestManager::CanInitialize() const {
  return BaseManager::CanInitialize() && _dataManager->IsReady() && _requirementController->IsReady() &&
         _taskTypeService->IsReady();
}

// Nothing is saved until the manager is ready, so all that changes here is written once, at the end.
engine::Routine QuestManager::InitializeManager() {
  // Going on with an empty catalogue would delete every saved quest.
  if (!typeCollection || !questCollection || !serialQuestCollection)
    throw engine::Error("A quest catalogue is missing");

  MatchObjectiveTypes();
  serialQuestCollection->PrepareSerialQuests(*questCollection);
  LoadData();
  LogManager::sendLogEvent(fmt::format("{} Quests Loaded", questCollection->QuestList.size()));
  LogManager::sendLogEvent(
      fmt::format("{} SerialQuests Loaded", serialQuestCollection->SerialQuestList.size()));

  // Goes before PrepareTasks, so that tasks without a definition have left the running quests by
  // then.
  bool isChanged = UpdateActiveQuest();
  activeQuestCollection.PrepareTasks();
  _taskTraceService->SubscribeForTaskTraceEvents(this, *this);
  // The |= runs the check even when something has changed already; a short-circuiting || would
  // skip it.
  isChanged |= CheckForNewAvailableQuests();
  isChanged |= ValidateActiveQuest();
  for (const auto& quest : activeQuestCollection.GetActiveQuests(&ActiveQuest::IsRunning)) quest->SortTasks();
  // Must come before Save, which does nothing while the manager is not ready.
  SetManagerReady();
  if (isChanged) Save();
  co_return;
}

void QuestManager::MatchObjectiveTypes() {
  for (Quest& quest : questCollection->QuestList) quest.Type = typeCollection->GetObjectiveType(quest.TypeId);
}

// Drops whatever the catalogues no longer define.
bool QuestManager::UpdateActiveQuest() {
  bool isChanged = false;
  // Gathered first and changed after the loop, because a state change can reach listeners that
  // alter the list being walked.
  std::vector<ActiveQuestCollection::Entry> vanished;
  const auto isDefined = [this](const auto& task) {
    return questCollection->FindTask(task->TaskId) != nullptr;
  };
  for (const auto& quest : activeQuestCollection.ActiveQuestList) {
    if (quest->IsEndedCompletely()) {
      // Ended quests stay as history even without a definition, unless the setting asks for their
      // deletion.
      if (*_deleteEndedQuests && !quest->questInfo()) vanished.push_back(quest);
    } else if (!quest->questInfo() || std::ranges::none_of(quest->ActiveTaskList, isDefined)) {
      // Also reached by a quest with no tasks at all, as none_of is true for an empty list.
      vanished.push_back(quest);
    } else {
      isChanged |= RemoveVanishedTasks(*quest);
    }
  }
  // The quests are marked, not erased; SaveData decides whether a deleted one is still written.
  for (const auto& quest : vanished) quest->ChangeState(QuestStateType::Deleted);

  for (const int id : activeSerialQuestCollection.GetActivatedSerialQuestIds()) {
    if (!serialQuestCollection->FindSerialQuestById(id))
      isChanged |= activeSerialQuestCollection.RemoveSerialQuest(id);
  }
  return isChanged || !vanished.empty();
}

bool QuestManager::RemoveVanishedTasks(ActiveQuest& quest) {
  const auto removed = std::erase_if(quest.ActiveTaskList, [this](const auto& task) {
    if (questCollection->FindTask(task->TaskId)) return false;
    LogManager::LogAction(JoxLogReason::QUEST_TASK_REMOVED, task->TaskId);
    return true;
  });
  return removed > 0;
}

// Refreshes every task of the running quests and completes the quests that have nothing left to
// do. For example, if two of three tasks were done and the third has just been removed, the quest
// can finish here.
bool QuestManager::ValidateActiveQuest() {
  bool anyCompleted = false;
  for (const auto& quest : activeQuestCollection.GetActiveQuests(&ActiveQuest::IsRunning)) {
    for (const auto& task : quest->TaskDetails) task->RefreshTaskState();
    if (!quest->IsAllTasksCompleted()) continue;
    CompleteQuest(*quest);
    anyCompleted = true;
  }
  return anyCompleted;
}

void QuestManager::LoadData() {
  activeQuestCollection = {};
  activeSerialQuestCollection = {};
  const auto add = [this](const NimbQuestItemData& saved) {
    auto quest = std::make_shared<ActiveQuest>(*this, saved);
    // A saved quest that fails CheckXML is left out of the list.
    if (quest->CheckXML()) activeQuestCollection.ActiveQuestList.push_back(std::move(quest));
  };

  const auto section = _dataManager->GetData<NimbQuestsData>();
  for (const auto& [id, saved] : section->Quests) add(saved);
  // Ended quests come back with only an id and a state. A key that is not a number gives id 0.
  for (const auto& [id, state] : section->CompletedQuests)
    add({.Id = engine::ParseNumber<int>(id).value_or(0), .QuestState = state});
  for (const auto& [id, saved] : section->SerialQuests) activeSerialQuestCollection.AddNimbSerialQuest(saved);
  LogManager::sendLogEvent(
      fmt::format("{} ActiveQuests Loaded", activeQuestCollection.ActiveQuestList.size()));
  LogManager::sendLogEvent("NimbData Loaded");
}

// Writes nothing before the manager is ready or while the active quests fail their check, so the
// earlier save is not replaced by a bad state.
void QuestManager::Save() {
  if (!IsReady() || !activeQuestCollection.CheckXML()) return;
  activeQuestCollection.RefreshActiveTasks();
  BaseManager::Save();
}

void QuestManager::SaveData(bool isImmediate) {
  const auto section = _dataManager->GetData<NimbQuestsData>();
  *section = {};
  // The section has just been emptied, so quests deactivated since the last save do not linger in
  // it.
  for (const auto& quest : activeQuestCollection.ActiveQuestList) {
    const std::string id = std::to_string(quest->Id);
    if (!quest->IsEndedCompletely()) {
      section->Quests[id] = quest->ToSaved();
    } else if (!quest->IsDeleted() || !*_removeDeletedQuestState) {
      // With the setting on, a Deleted quest is not written. After the next load it no longer
      // counts as started, and can start anew if the catalogue defines it again.
      section->CompletedQuests[id] = static_cast<int>(quest->QuestState);
    }
  }
  for (const auto& saved : activeSerialQuestCollection.GetNimbSerialQuests())
    section->SerialQuests[std::to_string(saved.Id)] = saved;
  _dataManager->SetData(section, isImmediate);
  LogManager::sendLogEvent("NimbData Saved");
}

}  // namespace quimbrell
