/*
 * Counts a task's progress towards a number and marks the task completed once that is reached.
 * CreateTask makes the object and has it copy the task's parameters; reports then reach
 * TaskCallBack, which drops those that do not match and changes the counter for the rest. Counter
 * and state live in the shared ActiveTask, and RefreshTaskState throws when the counter is
 * missing, so PreProcess adds it first.
 */
#include "economy/tasks/TaskBase.h"

#include "core/utils/FindBy.h"
#include "economy/tasks/TaskTypeService.h"
#include "engine/base/Text.h"

namespace quimbrell {

bool TaskBase::CheckDictionaryWithLocalValue(const TaskValues& values, const std::string& key,
                                             std::string_view value) {
  // at() throws on a missing key, so contains() is asked first and a missing key is a mismatch.
  return values.contains(key) && values.at(key) == value;
}

void TaskBase::PrepareParameters() {
  for (const auto& [key, value] : ActiveTaskInfo->TaskInfo->TaskParameters)
    parameters.try_emplace(key, value);
  const std::string target = GetParameterValueWithKey(targetKey).value_or("");
  // Without a Target parameter the quantity keeps its default of 1.
  if (!target.empty()) TargetQuantity = engine::FromTree<int>(target);
}

void TaskBase::PreProcess() {
  ActiveTaskInfo->AddTaskCounter(targetKey, 0);
  // A counter of 0 already meets a target of 0, so such a task completes here without a report.
  RefreshTaskState();
}

void TaskBase::TaskCallBack(const TaskValues& valueDict) {
  for (const auto& [key, value] : parameters) {
    // Target is an amount, not a condition. A report that lacks one of the other keys is dropped,
    // unless the parameter's value is "Any".
    if (key != targetKey && value != "Any" && !CheckDictionaryWithLocalValue(valueDict, key, value)) return;
  }
  std::optional<int> amount = 1;
  if (valueDict.contains(targetKey)) amount = engine::ParseNumber<int>(valueDict.at(targetKey));
  // The amount is empty only if the report had a Target, so at() finds the key. Such a report then
  // counts as 1.
  if (!amount) engine::Log::Error("Task target must be integer " + valueDict.at(targetKey));

  // With the counter at 3, a report of 2 gives 2 for a reach task and 5 for another.
  if (IsReachTask()) {
    ActiveTaskInfo->SetTaskCounter(targetKey, amount.value_or(1));
  } else {
    ActiveTaskInfo->IncreaseTaskCounter(targetKey, amount.value_or(1));
  }
  RefreshTaskState();
}

void TaskBase::RefreshTaskState() {
  KeyValueStringInt* counter = ActiveTaskInfo->GetTaskCounter(targetKey);
  if (!counter) throw engine::Error("The task {} has no Target counter", ActiveTaskInfo->TaskId);
  if (counter->Value < TargetQuantity) return;
  // Cuts off any excess: 4 of 5 and a report of 3 make 7, which is stored as 5.
  counter->Value = TargetQuantity;
  ActiveTaskInfo->State = TaskState::Completed;
}

std::optional<std::string> TaskBase::GetTargetText() const {
  const KeyValueStringInt* counter = ActiveTaskInfo->GetTaskCounter(targetKey);
  if (!counter) return std::nullopt;
  return fmt::format("{} / {}", counter->Value, TargetQuantity);
}

std::vector<std::string> TaskBase::GetTranslationParameters() const {
  std::vector<std::string> flat;
  for (const auto& [key, value] : parameters) flat.insert(flat.end(), {key, value});
  return flat;
}

std::optional<std::string> TaskBase::GetParameterValueWithKey(std::string_view key) const {
  const TaskParameter* parameter = FindBy(ActiveTaskInfo->TaskInfo->TaskParameters, key, &TaskParameter::Key);
  return parameter ? std::optional(parameter->Value) : std::nullopt;
}

float TaskBase::GetTaskPercentage() const {
  // Avoids a division by zero; the state alone decides.
  if (TargetQuantity == 0) return ActiveTaskInfo->State == TaskState::Completed ? 1 : 0;
  const KeyValueStringInt* counter = ActiveTaskInfo->GetTaskCounter(targetKey);
  return counter ? static_cast<float>(counter->Value) / static_cast<float>(TargetQuantity) : 0;
}

void PayXStarWaitYMinute::PrepareParameters() {
  TaskBase::PrepareParameters();
  // Minutes become seconds: "1.5" gives 90.
  duration = 60 * engine::FromTree<float>(GetParameterValueWithKey(YParameterName).value_or(""));
}

std::shared_ptr<TaskBase> TaskFactory::CreateTask(const std::shared_ptr<ActiveTask>& activeTask) {
  const int typeId = activeTask->TaskInfo->Type;
  const TaskType* type = TaskTypeService::GetTaskType(typeId);
  if (!type || !makers.contains(type->Name)) {
    engine::Log::Error(
        type ? type->Name + "Not found"
             : fmt::format("TaskFactory --> CreateTask error, TaskTypes not updated for id {}", typeId));
    return nullptr;
  }
  const std::shared_ptr<TaskBase> task = makers.at(type->Name)();
  // PrepareParameters reads ActiveTaskInfo, so it must be set first.
  task->ActiveTaskInfo = activeTask;
  task->PrepareParameters();
  return task;
}

}  // namespace quimbrell
