/*
 * Carries a quest from its definition or its save through its states, and keeps the list of quests
 * searchable by quest and by task. CreateTaskObjects ties the tasks to their definitions and
 * builds the objects in TaskDetails; it runs when a quest becomes New and, for quests already in
 * the list, from PrepareTasks. The counts by type are kept apart in questTypeDict, so they must be
 * updated or refreshed when a quest's state changes.
 */
#include "economy/quests/ActiveQuest.h"

#include "core/utils/FindBy.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogManager.h"
#include "data/sections/ProgressSections.h"
#include "economy/quests/QuestManager.h"

namespace quimbrell {
namespace {

// A task without its definition is passed over even when its id matches, so callers can rely on
// TaskInfo being set.
std::shared_ptr<ActiveTask> FindKnownTask(const ActiveQuest& quest, int taskId) {
  return FindFirst(quest.ActiveTaskList,
                   [&](const auto& task) { return task->TaskInfo && task->TaskId == taskId; });
}

}  // namespace

using enum QuestStateType;

ActiveQuest::ActiveQuest(QuestManager& manager, const Quest& definition, bool activateNow,
                         std::vector<ExchangeData> rewards)
    : _questManager(manager), primaryRewards(std::move(rewards)) {
  Id = definition.Id;
  TypeId = definition.TypeId;
  for (const Task& task : definition.Tasks)
    ActiveTaskList.push_back(std::make_shared<ActiveTask>(task, this));
  // The tasks must be in the list by now, since becoming New builds their objects from it.
  if (activateNow) CheckQuestState(definition);
}

ActiveQuest::ActiveQuest(QuestManager& manager, const NimbQuestItemData& saved)
    : QuestState(static_cast<QuestStateType>(saved.QuestState)),
      _questManager(manager),
      primaryRewards(saved.Rewards) {
  Id = saved.Id;
  TypeId = saved.QuestType;
  for (const NimbTaskItemData& task : saved.Tasks)
    ActiveTaskList.push_back(std::make_shared<ActiveTask>(task, this));
}

NimbQuestItemData ActiveQuest::ToSaved() const {
  // Saves primaryRewards rather than what GetRewards gives, so a quest with none of its own goes
  // on reading them from its definition after a restart.
  NimbQuestItemData saved{
      .Id = Id, .QuestType = TypeId, .QuestState = static_cast<int>(QuestState), .Rewards = primaryRewards};
  for (const auto& task : ActiveTaskList) saved.Tasks.push_back(task->ToSaved());
  return saved;
}

bool ActiveQuest::IsRunning() const {
  return QuestState == New || QuestState == Active || QuestState == Progress;
}

bool ActiveQuest::IsEndedCompletely() const {
  return std::ranges::count(std::array{RewardExpired, Accepted, RewardBought, Deleted, AutoAccepted},
                            QuestState) > 0;
}

bool ActiveQuest::CheckXML() const {
  return Id > 0 && TypeId >= 0 && std::ranges::all_of(ActiveTaskList, &ActiveTask::CheckXML);
}

const Quest* ActiveQuest::questInfo() const { return _questManager.questCollection->FindQuestById(Id); }

std::vector<ExchangeData> ActiveQuest::GetRewards() const {
  return primaryRewards.empty() && questInfo() ? questInfo()->Rewards : primaryRewards;
}

void ActiveQuest::ChangeState(QuestStateType state) {
  QuestState = state;
  // Deleted and AutoAccepted return early, so QuestManager gets no QuestStateChanged for them.
  if (state == Deleted) return LogManager::LogAction(JoxLogReason::QUEST_REMOVED, Id);
  if (state == AutoAccepted) return LogManager::LogAction(JoxLogReason::QUEST_AUTO_ACCEPTED, Id);
  if (state == New) {
    // Done before the manager hears of the state, so that it finds the tasks ready.
    CreateTaskObjects();
    for (const auto& task : TaskDetails) task->PreProcess();
  }
  _questManager.QuestStateChanged(*this);
}

void ActiveQuest::CheckQuestState(const Quest& definition) {
  // The second test reads the state that the first may have changed: a waiting quest whose tasks
  // are all complete can become New and then Finished in one call.
  if (QuestState == WaitingActivation && _questManager.IsAvailable(definition)) ChangeState(New);
  if ((QuestState == New || QuestState == Active) && IsAllTasksCompleted()) ChangeState(Finished);
}

void ActiveQuest::CreateTaskObjects() {
  // Starting empty lets this run again without doubling the objects. A task that has no definition
  // or gets no object is left out, so TaskDetails can be shorter than ActiveTaskList and the two
  // must not be matched by position.
  TaskDetails.clear();
  for (const auto& task : ActiveTaskList) {
    task->TaskInfo = _questManager.questCollection->FindTask(task->TaskId);
    if (!task->TaskInfo) {
      engine::Log::Error("ActiveTask --> Couldn't find task data");
    } else if (auto object = TaskFactory::CreateTask(task)) {
      TaskDetails.push_back(std::move(object));
    }
  }
}

void ActiveQuest::SortTasks() {
  // Tasks without a definition go last, and equal orders keep their places.
  std::ranges::stable_sort(ActiveTaskList, {}, [](const auto& task) {
    return task->TaskInfo ? task->TaskInfo->Order : INT32_MAX;
  });
}

ActiveQuestCollection::Entry ActiveQuestCollection::FindQuestById(int id) const {
  return FindBy(ActiveQuestList, id, &ActiveQuest::Id);
}

ActiveQuestCollection::Entry ActiveQuestCollection::FindQuestFromTaskId(int taskId) const {
  return FindFirst(ActiveQuestList,
                   [&](const Entry& quest) { return FindKnownTask(*quest, taskId) != nullptr; });
}

std::shared_ptr<ActiveTask> ActiveQuestCollection::FindTaskById(int taskId) const {
  const Entry quest = FindQuestFromTaskId(taskId);
  return quest ? FindKnownTask(*quest, taskId) : nullptr;
}

std::vector<ActiveQuestCollection::Entry> ActiveQuestCollection::GetActiveQuests(const Filter& filter) const {
  // A copy of the list, so the caller may change the collection while going through the result.
  std::vector<Entry> quests = ActiveQuestList;
  if (filter) std::erase_if(quests, [&](const Entry& quest) { return !filter(*quest); });
  return quests;
}

int ActiveQuestCollection::GetTotalActiveQuestForType(int typeId) const {
  return questTypeDict.contains(typeId) ? static_cast<int>(questTypeDict.at(typeId).size()) : 0;
}

void ActiveQuestCollection::UpdateQuestTypeDict(int questId, int questTypeId, bool isActive) {
  // Erasing first makes a repeated call harmless: the quest is counted once, or not at all when
  // inactive.
  questTypeDict[questTypeId].erase(questId);
  if (isActive) questTypeDict[questTypeId].insert(questId);
}

void ActiveQuestCollection::RefreshQuestTypeDict(const Filter& holdsSlot) {
  questTypeDict.clear();
  for (const Entry& quest : GetActiveQuests(holdsSlot)) questTypeDict[quest->TypeId].insert(quest->Id);
}

void ActiveQuestCollection::PrepareTasks() const {
  for (const Entry& quest : ActiveQuestList) {
    if (quest->IsEndedCompletely()) continue;
    quest->CreateTaskObjects();
    // A task that was saved while its type was unknown never got its counter.
    for (const auto& object : quest->TaskDetails) {
      ActiveTask& task = *object->ActiveTaskInfo;
      // Only a missing counter is set to 0, so saved progress stays.
      if (!task.HasTaskCounter(TaskBase::targetKey)) task.AddTaskCounter(TaskBase::targetKey, 0);
    }
  }
}

void ActiveQuestCollection::RefreshActiveTasks() const {
  for (const Entry& quest : ActiveQuestList) {
    for (const auto& object : quest->TaskDetails) {
      // A mismatch is only reported; neither list is changed.
      if (FindKnownTask(*quest, object->ActiveTaskInfo->TaskId)) continue;
      engine::Log::Warning("ActiveQuestCollection --> RefreshActiveTasks --> TaskId Not Found");
    }
  }
}

bool ActiveQuestCollection::CheckXML() const {
  if (std::ranges::all_of(ActiveQuestList, &ActiveQuest::CheckXML)) return true;
  engine::Log::Error("ActiveQuestCollection -->  CheckXML --> CheckXML failed");
  return false;
}

}  // namespace quimbrell
