/*
 * Reads the catalogue records of objectives, tasks and objective types, and looks types up by id.
 * An ObjectiveBase contains its tasks, so reading one reads the whole tree below it.
 */
#include "economy/tasks/Task.h"

#include "core/utils/FindBy.h"
#include "economy/tasks/TaskTypeService.h"

namespace quimbrell {

ENGINE_ASSET(ObjectiveTypeCollection);

void TaskParameter::Fields(engine::Archive& a) {
  // The strings name the entries in the archive. Changing one means changing the stored data as
  // well, while the member can be renamed freely.
  a("Key", Key);
  a("Value", Value);
}

void Task::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Type", Type);
  a("Price", Price);
  a("Description", Description);
  a("ExtraInfo", ExtraInfo);
  a("Thumbnail", Thumbnail);
  a("TaskParameters", TaskParameters);
  a("Rewards", Rewards);
  a("Order", Order);
}

bool Task::HasGuidance() const {
  const TaskType* type = TaskTypeService::GetTaskType(Type);
  // Guidance belongs to the task's type, not to the single task. An unknown type has none.
  return type && type->HasGuidance;
}

void ObjectiveBase::Fields(engine::Archive& a) {
  a("Id", Id);
  a("TypeId", TypeId);
  a("Order", Order);
  a("Name", Name);
  a("Description", Description);
  a("Thumbnail", Thumbnail);
  a("Tasks", Tasks);
  a("Rewards", Rewards);
}

void ObjectiveType::Fields(engine::Archive& a) {
  a("Id", Id);
  a("Type", Type);
  a("Limit", Limit);
  a("Order", Order);
}

const ObjectiveType* ObjectiveTypeCollection::GetObjectiveType(int typeId) const {
  return FindBy(ObjectiveTypes, typeId, &ObjectiveType::Id);
}

int ObjectiveTypeCollection::GetObjectiveTypeLimit(int typeId) const {
  const ObjectiveType* type = GetObjectiveType(typeId);
  // The 0 for an unknown type looks the same as a type whose Limit is 0. Call GetObjectiveType to
  // tell them apart.
  return type ? type->Limit : 0;
}

}  // namespace quimbrell
