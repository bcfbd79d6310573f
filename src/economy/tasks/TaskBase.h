#pragma once

#include "economy/tasks/ActiveTask.h"
#include "economy/tasks/Task.h"

namespace quimbrell {

using TaskValues = engine::OrderedMap<std::string, std::string>;

// How a kind of task counts its progress. The quest engine decides when each hook is called.
class TaskBase {
 public:
  static constexpr char targetKey[] = "Target";  // the name of the parameter, and of the counter

  static bool IsGenericParameter(std::string_view name) { return name == "Any" || name == "All"; }
  static bool CheckDictionaryWithLocalValue(const TaskValues& values, const std::string& key,
                                            std::string_view value);

  virtual ~TaskBase() = default;

  virtual bool IsReachTask() const { return false; }  // a report sets the counter instead of adding to it
  virtual void PrepareParameters();                   // when the object is made
  virtual void PreProcess();                          // when its objective becomes new
  virtual void TaskCallBack(const TaskValues& valueDict);
  virtual void OnFilteredProcess() {}
  virtual void PostProcess() { ActiveTaskInfo->State = TaskState::Completed; }
  virtual void RefreshTaskState();
  virtual void ShowGuidance() {}

  virtual SpritePath GetThumbnail() const { return ActiveTaskInfo->TaskInfo->Thumbnail; }
  virtual std::optional<std::string> GetTargetText() const;           // "3 / 5"
  virtual std::vector<std::string> GetTranslationParameters() const;  // key, value, key, value...

  std::optional<std::string> GetParameterValueWithKey(std::string_view key) const;
  bool HasExtraInfo() const { return !GetExtraInfo().empty(); }
  const std::string& GetExtraInfo() const { return ActiveTaskInfo->TaskInfo->ExtraInfo; }
  float GetTaskPercentage() const;

  std::shared_ptr<ActiveTask> ActiveTaskInfo;
  int TargetQuantity = 1;

 protected:
  TaskValues parameters;
};

class PayXStar : public TaskBase {};

// The story runs the countdown.
class PayXStarWaitYMinute : public TaskBase {
 public:
  static constexpr char YParameterName[] = "Duration";

  void PrepareParameters() override;

  float duration = 0;  // seconds
};

class TaskFactory {
 public:
  // Under the name of its class.
  template <class T>
  static void RegisterTaskType() {
    makers[std::string(engine::TypeName<T>())] = []() -> std::shared_ptr<TaskBase> {
      return std::make_shared<T>();
    };
  }

  // Null, after an error in the console, when the task's type is unknown or has no class.
  static std::shared_ptr<TaskBase> CreateTask(const std::shared_ptr<ActiveTask>& activeTask);

 private:
  static inline std::map<std::string, std::shared_ptr<TaskBase> (*)()> makers;
};

}  // namespace quimbrell
