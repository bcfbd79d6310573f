#pragma once

#include "core/managers/BaseManager.h"

namespace quimbrell {

// Each names a class derived from TaskBase.
ENGINE_ENUM(TaskTypes, PayXStar = 1, PayXStarWaitYMinute = 2);

struct TaskType {
  void Fields(engine::Archive& a);

  int Id = 0;
  std::string Name;  // under which its class is registered with the TaskFactory
  bool HasGuidance = false;
  std::vector<std::string> ParameterTypes;
};

class TaskTypeCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("TaskTypeList", TaskTypeList); }

  const TaskType* FindTaskByTaskType(int id) const;
  const TaskType* FindTaskByName(std::string_view typeName) const;

  std::vector<TaskType> TaskTypeList;
};

// Reads the catalogue of task types, for anyone to look up. Null means that there is none.
class TaskTypeService : public BaseManager {
 public:
  static const TaskType* GetTaskType(int id) {
    return collection ? collection->FindTaskByTaskType(id) : nullptr;
  }
  static const TaskType* GetTaskType(std::string_view name) {
    return collection ? collection->FindTaskByName(name) : nullptr;
  }
  static const TaskType* GetTaskType(TaskTypes type) { return GetTaskType(engine::EnumName(type)); }

 private:
  engine::Routine PreloadAssets() override;
  engine::Routine InitializeManager() override;

  static inline std::shared_ptr<TaskTypeCollection> collection;
};

}  // namespace quimbrell
