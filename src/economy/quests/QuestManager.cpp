/*
 * Starts quests, moves them and their tasks through their states, and tells the listeners. A
 * started quest enters the active list; task input completes its tasks, the last one finishes the
 * quest, and accepting it leads on to the next quests. Being in that list, even as ended, is what
 * counts as started. Listeners may start or remove quests in the middle of a call, so several
 * methods hold a shared pointer or work on a copy.
 */
#include "economy/quests/QuestManager.h"

#include "core/extensions/JoxListExtensions.h"
#include "core/managers/ISubscriber.h"
#include "core/utils/FindBy.h"
#include "data/logs/LogCommonCodes.h"
#include "data/logs/LogManager.h"

namespace quimbrell {

using enum QuestStateType;

// An injected rule replaces the default entirely. By default a Finished quest still holds its
// slot, as it stays visible until it is accepted.
bool QuestManager::HoldsSlot(const ActiveQuest& quest) const {
  return _questActiveRequirement ? (*_questActiveRequirement)(quest) : quest.IsVisible();
}

// Sorted by id, unlike QuestList, which keeps catalogue order. Without a type, quests of all types
// are given.
std::vector<const Quest*> QuestManager::QuestsById(std::optional<int> typeId) const {
  std::vector<const Quest*> quests;
  for (const Quest& quest : questCollection->QuestList) {
    if (!typeId || quest.TypeId == *typeId) quests.push_back(&quest);
  }
  std::ranges::stable_sort(quests, {}, &Quest::Id);
  return quests;
}

bool QuestManager::CheckForNewAvailableQuests() {
  // The counts are rebuilt first, because an injected slot rule may change its answer without any
  // quest changing state.
  activeQuestCollection.RefreshQuestTypeDict([this](const ActiveQuest& quest) { return HoldsSlot(quest); });
  bool anyStarted = false;
  for (const Quest& quest : questCollection->QuestList) {
    // Asked anew for each quest, since one started earlier in this loop may have taken the last
    // slot. With a limit of 2, one held slot leaves room and two do not.
    const bool hasSlot = activeQuestCollection.GetTotalActiveQuestForType(quest.TypeId) <
                         typeCollection->GetObjectiveTypeLimit(quest.TypeId);
    // Only step 1 of a chain can start here; later steps follow when the one before is accepted.
    const bool isLaterStep = quest.IsSerialQuest() && quest.SerialQuestInfo.Index != 1;
    if (IsStarted(quest) || !hasSlot || !IsAvailable(quest) || isLaterStep) continue;
    ActivateQuest(quest);
    anyStarted = true;
  }
  if (anyStarted) Save();
  return anyStarted;
}

// Does nothing for a quest that is still in the list, even one that ended long ago;
// ReActivateQuest is the way to run it again. Requirements and slots are for the caller to check.
void QuestManager::ActivateQuest(const Quest& quest, Rewards rewards) {
  if (IsStarted(quest)) return;
  const auto active = std::make_shared<ActiveQuest>(*this, quest, false, std::move(rewards));
  active->SortTasks();
  // Added before the state changes, so that a listener looking the quest up by id finds it.
  activeQuestCollection.ActiveQuestList.push_back(active);
  active->ChangeState(New);

  const SerialQuest* serial = SerialOf(&quest);
  if (serial && serial->IsTimeLimitedQuest()) activeSerialQuestCollection.ActivateSerialQuest(*serial);
  // Tasks may be done already at the start, in which case the quest goes straight on to Finished.
  if (active->IsAllTasksCompleted()) CompleteQuest(*active);
  LogManager::LogAction(JoxLogReason::QUEST_ACTIVATED, quest.Id);
  LogManager::sendLogEvent("New Quest Activated --> " + quest.Name);
  Save();
}

// Considers quests of the type that are available and not yet started, without looking at the
// type's slot limit. Without rewards from the caller, the definition's own are passed on.
int QuestManager::ActivateRandomQuest(int typeId, const std::optional<Rewards>& rewards,
                                      const Chooser& chooser) {
  std::vector<const Quest*> candidates;
  for (const Quest& quest : questCollection->QuestList) {
    if (quest.TypeId == typeId && !IsStarted(quest) && IsAvailable(quest)) candidates.push_back(&quest);
  }
  if (candidates.empty()) return -1;

  // The caller's chooser comes first, then the default function, then a plain random pick. A
  // chooser may return null to start nothing.
  const Chooser& choose = chooser ? chooser : DefaultRandomQuestFunction;
  const Quest* pick = choose ? choose(candidates) : GetRandomElement(candidates);
  if (!pick) return -1;
  ActivateQuest(*pick, rewards.value_or(pick->Rewards));
  return pick->Id;
}

// Tries only the direct neighbour in id order and never skips ahead. With ids 3, 7 and 9, a last
// id of 7 leads to 9; if 9 has been started, or the last id is 9 or unknown, nothing starts.
void QuestManager::ActivateNextQuest(int lastQuestId, int questCategory) {
  const std::vector<const Quest*> quests = QuestsById(questCategory);
  auto next = std::ranges::find(quests, lastQuestId, &Quest::Id);
  // The step forward happens only once the last quest is found, so the end is never passed.
  if (next == quests.end() || ++next == quests.end() || IsStarted(**next)) return;

  const auto active = std::make_shared<ActiveQuest>(*this, **next, false);
  active->ChangeState(New);
  activeQuestCollection.ActiveQuestList.push_back(active);
  LogManager::sendLogEvent("New Quest Activated --> " + (*next)->Name);
}

// Starts the lowest id not yet started, across all types and without checking requirements or
// slots.
void QuestManager::ActivateNextQuest() {
  const std::vector<const Quest*> quests = QuestsById(std::nullopt);
  if (const Quest* next = FindFirst(quests, [this](const Quest* quest) { return !IsStarted(*quest); }))
    ActivateQuest(*next);
}

void QuestManager::DeactivateQuest(int questId) {
  const auto quest = activeQuestCollection.FindQuestById(questId);
  if (!quest) return;
  activeQuestCollection.UpdateQuestTypeDict(questId, quest->TypeId, false);
  // The local shared pointer keeps the quest alive for the lookup below. Once out of the list, the
  // quest can be started again.
  std::erase(activeQuestCollection.ActiveQuestList, quest);
  const SerialQuest* serial = SerialOf(quest->questInfo());
  if (serial && serial->IsTimeLimitedQuest()) activeSerialQuestCollection.RemoveSerialQuest(serial->Id);
  Save();
}

// Removing the old entry must come first, or ActivateQuest would return at once. Progress made so
// far is lost.
void QuestManager::ReActivateQuest(const Quest& quest) {
  DeactivateQuest(quest.Id);
  ActivateQuest(quest);
}

void QuestManager::FinishTask(ActiveTask& task) {
  const auto quest = activeQuestCollection.FindQuestFromTaskId(task.TaskId);
  // The task is looked up by id, and the changes go to the one its quest holds. A task without a
  // quest or task object is ignored.
  const auto object = quest ? quest->FindTaskObject(task.TaskId) : nullptr;
  if (!object) return;

  object->PostProcess();
  object->ActiveTaskInfo->State = TaskState::Completed;
  // Fills the counter to the target, so that it agrees with the Completed state.
  object->ActiveTaskInfo->SetTaskCounter(TaskBase::targetKey, object->TargetQuantity);
  TaskRefreshed.Fire(*object->ActiveTaskInfo);
  if (quest->IsAllTasksCompleted()) CompleteQuest(*quest);
  Save();
}

// Sets the state only; unlike FinishTask, it does not check whether the quest is now complete.
void QuestManager::SetTaskState(ActiveTask& task, TaskState state) {
  task.State = state;
  TaskRefreshed.Fire(task);
  Save();
}

void QuestManager::DataInputForActiveTask(TaskTypes taskType, const TaskValues& parameters) {
  const TaskType* type = TaskTypeService::GetTaskType(taskType);
  if (!type) return;
  for (const auto& quest : activeQuestCollection.GetActiveQuests(&ActiveQuest::IsRunning)) {
    // Loops over a copy, because completing a quest can call listeners that change the original
    // list.
    for (const auto& object : std::vector(quest->TaskDetails)) {
      ActiveTask& task = *object->ActiveTaskInfo;
      if (task.TaskInfo->Type != type->Id || task.State == TaskState::Completed) continue;
      object->TaskCallBack(parameters);
      // Completed tasks were skipped above, so this holds only when the present input completed
      // the task, and PostProcess runs once for it.
      if (task.State == TaskState::Completed) {
        object->PostProcess();
        LogManager::LogAction(JoxLogReason::QUEST_TASK_COMPLETE, task.TaskId);
        // With three tasks, the first two to be completed lead to ProgressQuest and the third to
        // CompleteQuest.
        quest->IsAllTasksCompleted() ? CompleteQuest(*quest) : ProgressQuest(*quest);
      }
      TaskRefreshed.Fire(task);
    }
  }
}

// A quest that has not been shown yet stays New.
void QuestManager::ProgressQuest(ActiveQuest& quest) {
  if (quest.QuestState != New) quest.ChangeState(Progress);
}

void QuestManager::CompleteQuest(ActiveQuest& quest) {
  const int id = quest.Id;  // a listener may deactivate it
  quest.ChangeState(Finished);
  LogManager::LogAction(JoxLogReason::QUEST_COMPLETE, id);
}

// Takes the first quest in list order that is New or Active; one in Progress is not considered.
void QuestManager::FinishNextQuest() {
  const auto open = activeQuestCollection.GetActiveQuests(
      [](const ActiveQuest& quest) { return quest.QuestState == New || quest.QuestState == Active; });
  LogManager::sendLogEvent(fmt::format("ActiveQuests --> {}", open.size()));
  if (!open.empty()) open.front()->ChangeState(Finished);
  Save();
}

void QuestManager::AcceptQuest(ActiveQuest& quest) {
  const auto kept = activeQuestCollection.FindQuestById(quest.Id);  // a listener may deactivate it
  quest.ChangeState(Accepted);
  // The next step of the chain goes before the general check, which could otherwise give the slot
  // to another quest of the type.
  ActiveNextSerialQuest(quest);
  CheckForNewAvailableQuests();
  Save();
}

void QuestManager::QuestStateChanged(ActiveQuest& quest) {
  // Slots are updated before the event, so that a listener which starts quests sees the right
  // counts. Saving comes last and takes in what listeners changed.
  activeQuestCollection.UpdateQuestTypeDict(quest.Id, quest.TypeId, HoldsSlot(quest));
  QuestRefreshed.Fire(quest);
  Save();
}

std::vector<int> QuestManager::GetNewQuestIds(const ActiveQuestCollection::Filter& filter) const {
  std::vector<int> ids;
  for (const auto& quest : activeQuestCollection.ActiveQuestList) {
    if (quest->QuestState == New && (!filter || filter(*quest))) ids.push_back(quest->Id);
  }
  return ids;
}

// Counts quests that are Finished but not yet accepted, not all that were ever completed.
int QuestManager::GetCompletedQuestCount() const {
  return static_cast<int>(
      std::ranges::count_if(activeQuestCollection.ActiveQuestList, &ActiveQuest::IsCompleted));
}

// Gives 1, meaning full, for a completed task and also for an id that no started quest has.
float QuestManager::GetTaskPercentageFromTaskId(int taskId) const {
  const auto quest = activeQuestCollection.FindQuestFromTaskId(taskId);
  const auto object = quest ? quest->FindTaskObject(taskId) : nullptr;
  return !object || object->ActiveTaskInfo->State == TaskState::Completed ? 1 : object->GetTaskPercentage();
}

// One subscriber may listen to both events. A null subscriber fails both casts and is ignored.
void QuestManager::AddDelegate(ISubscriber* subscriber) {
  if (auto* listener = dynamic_cast<IQuestSubscriber*>(subscriber)) {
    // The bound call holds a plain pointer, so the subscription must end before the listener is
    // destroyed.
    QuestRefreshed.Subscribe(subscriber->SubscriptionOwner(),
                             std::bind_front(&IQuestSubscriber::QuestRefreshed, listener));
  }
  if (auto* listener = dynamic_cast<ITaskSubscriber*>(subscriber)) {
    TaskRefreshed.Subscribe(subscriber->SubscriptionOwner(),
                            std::bind_front(&ITaskSubscriber::TaskRefreshed, listener));
  }
}

void QuestManager::RemoveDelegate(ISubscriber* subscriber) {
  if (!subscriber) return;
  QuestRefreshed.Unsubscribe(subscriber->SubscriptionOwner());
  TaskRefreshed.Unsubscribe(subscriber->SubscriptionOwner());
}

}  // namespace quimbrell
