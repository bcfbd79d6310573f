/*
 * Converts tasks between their running and saved forms, keeps their counters, and answers for an
 * objective's tasks as a whole. Counters have to be added before they can be changed, since the
 * change methods pass over an unknown key.
 */
#include "economy/tasks/ActiveTask.h"

#include "core/utils/FindBy.h"
#include "data/sections/ProgressSections.h"
#include "economy/tasks/TaskBase.h"
#include "engine/base/Text.h"

namespace quimbrell {

ActiveTask::ActiveTask(const Task& definition, engine::Ref<ActiveObjectiveBase> owner)
    : TaskId(definition.Id), TaskInfo(&definition), activeObjective(owner) {}

// TaskInfo stays null here, as the save holds only the task's id.
ActiveTask::ActiveTask(const NimbTaskItemData& saved, engine::Ref<ActiveObjectiveBase> owner)
    : TaskId(saved.TaskId), State(static_cast<TaskState>(saved.TaskState)), activeObjective(owner) {
  for (const auto& [key, value] : saved.TaskCounters)
    AddTaskCounter(key, engine::ParseNumber<int>(value).value_or(0));
}

NimbTaskItemData ActiveTask::ToSaved() const {
  NimbTaskItemData saved{.TaskId = TaskId, .TaskState = static_cast<int>(State)};
  // Writes the counters in list order, repeated keys included, so loading restores the same list
  // and the same first match.
  for (const auto& [key, value] : TaskCounters) saved.TaskCounters.push_back({key, std::to_string(value)});
  return saved;
}

KeyValueStringInt* ActiveTask::GetTaskCounter(std::string_view key) {
  return FindBy(TaskCounters, key, &KeyValueStringInt::Key);
}

void ActiveTask::IncreaseTaskCounter(std::string_view key, int value) {
  if (KeyValueStringInt* counter = GetTaskCounter(key)) counter->Value += value;
}

void ActiveTask::SetTaskCounter(std::string_view key, int value) {
  if (KeyValueStringInt* counter = GetTaskCounter(key)) counter->Value = value;
}

// Both countdown states count as running, so a task does not stop when its countdown ends.
bool ActiveTask::IsRunning() const {
  return State == TaskState::InProgress || State == TaskState::InCountdown ||
         State == TaskState::CountdownFinish;
}

bool ActiveObjectiveBase::IsAllTasksCompleted() const {
  // Looks at the objects in TaskDetails and not at ActiveTaskList, so an objective without any
  // objects gives true.
  return std::ranges::all_of(
      TaskDetails, [](const auto& task) { return task->ActiveTaskInfo->State == TaskState::Completed; });
}

std::shared_ptr<TaskBase> ActiveObjectiveBase::FindTaskObject(int taskId) const {
  return FindBy(TaskDetails, taskId, [](const auto& task) { return task->ActiveTaskInfo->TaskId; });
}

}  // namespace quimbrell
