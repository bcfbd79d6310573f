#pragma once

#include "core/utils/KeyValue.h"
#include "engine/base/Ref.h"

namespace quimbrell {

class ActiveObjectiveBase;
class TaskBase;
struct NimbTaskItemData;
struct Task;

// The numbers are saved.
ENGINE_ENUM(TaskState, Invalid, InProgress, Completed, Accepted, InCountdown, CountdownFinish);

// The saved side of a running task. Its behaviour is a TaskBase.
struct ActiveTask {
  ActiveTask() = default;
  ActiveTask(const Task& definition, engine::Ref<ActiveObjectiveBase> owner);
  ActiveTask(const NimbTaskItemData& saved, engine::Ref<ActiveObjectiveBase> owner);
  NimbTaskItemData ToSaved() const;

  // A key may be added twice. The others work on its first counter, and do nothing without one.
  void AddTaskCounter(std::string key, int value) { TaskCounters.push_back({std::move(key), value}); }
  KeyValueStringInt* GetTaskCounter(std::string_view key);
  bool HasTaskCounter(std::string_view key) { return GetTaskCounter(key) != nullptr; }
  void IncreaseTaskCounter(std::string_view key, int value);
  void SetTaskCounter(std::string_view key, int value);

  bool IsRunning() const;
  bool IsCompleted() const { return State == TaskState::Completed || State == TaskState::Accepted; }
  bool IsEndedCompletely() const { return State == TaskState::Accepted; }
  bool CheckXML() const { return TaskId > 0; }

  int TaskId = 0;
  std::vector<KeyValueStringInt> TaskCounters;
  TaskState State = TaskState::InProgress;
  const Task* TaskInfo = nullptr;  // in the catalogue; null for a loaded task until its object is made
  engine::Ref<ActiveObjectiveBase> activeObjective;
};

class ActiveObjectiveBase : public engine::Object {
 public:
  // A task without an object, whose type is unknown, does not count.
  virtual bool IsAllTasksCompleted() const;
  virtual bool IsRunning() const = 0;
  virtual bool IsEndedCompletely() const = 0;
  virtual bool IsVisible() const = 0;

  std::shared_ptr<TaskBase> FindTaskObject(int taskId) const;

  int Id = 0;
  int TypeId = 0;
  std::vector<std::shared_ptr<ActiveTask>> ActiveTaskList;
  std::vector<std::shared_ptr<TaskBase>> TaskDetails;
};

}  // namespace quimbrell
