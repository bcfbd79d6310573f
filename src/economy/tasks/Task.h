#pragma once

#include "core/utils/SpritePath.h"
#include "economy/ExchangeData.h"
#include "engine/content/Asset.h"

namespace quimbrell {

// The catalogue records of objectives and their tasks.

struct TaskParameter {
  void Fields(engine::Archive& a);

  std::string Key;  // "Target" is the quantity to reach, "Duration" is in minutes
  std::string Value;
};

struct Task {
  void Fields(engine::Archive& a);
  bool operator<(const Task& other) const { return std::tie(Order, Id) < std::tie(other.Order, other.Id); }
  bool HasGuidance() const;

  int Id = 0;    // unique over the whole catalogue
  int Type = 0;  // the Id of a TaskType
  ExchangeData Price;
  std::string Description;
  std::string ExtraInfo;
  SpritePath Thumbnail;
  std::vector<TaskParameter> TaskParameters;
  std::vector<ExchangeData> Rewards;
  int Order = 0;
};

struct ObjectiveBase {
  void Fields(engine::Archive& a);
  bool operator<(const ObjectiveBase& other) const {
    return std::tie(Order, Id) < std::tie(other.Order, other.Id);
  }

  int Id = 0;
  int TypeId = 0;  // the Id of an ObjectiveType
  int Order = 0;
  std::string Name;
  std::string Description;
  SpritePath Thumbnail;
  std::vector<Task> Tasks;
  std::vector<ExchangeData> Rewards;
};

struct ObjectiveType {
  void Fields(engine::Archive& a);

  int Id = 0;
  std::string Type;
  int Limit = 0;  // how many may run at once
  int Order = 0;
};

class ObjectiveTypeCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override { a("ObjectiveTypes", ObjectiveTypes); }

  const ObjectiveType* GetObjectiveType(int typeId) const;
  int GetObjectiveTypeLimit(int typeId) const;  // 0 for an unknown type

  std::vector<ObjectiveType> ObjectiveTypes;
};

}  // namespace quimbrell
