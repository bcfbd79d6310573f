/*
 * Reads the catalogue of task types into a shared pointer and finds its entries by id or by name.
 * The static lookups return null until that pointer is set.
 */
#include "economy/tasks/TaskTypeService.h"

#include "core/utils/FindBy.h"

namespace quimbrell {

ENGINE_ASSET(TaskTypeCollection);

void TaskType::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Name", Name);
  a("HasGuidance", HasGuidance);
  a("ParameterTypes", ParameterTypes);
}

const TaskType* TaskTypeCollection::FindTaskByTaskType(int id) const {
  // The result points into TaskTypeList, so it does not outlive a change to that list.
  return FindBy(TaskTypeList, id, &TaskType::Id);
}

const TaskType* TaskTypeCollection::FindTaskByName(std::string_view typeName) const {
  return FindBy(TaskTypeList, typeName, &TaskType::Name);
}

engine::Routine TaskTypeService::PreloadAssets() {
  ReadCollection("TaskTypes", collection);
  co_await WaitForAssets();
}

engine::Routine TaskTypeService::InitializeManager() {
  SetManagerReady();
  co_return;
}

}  // namespace quimbrell
