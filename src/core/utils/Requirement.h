#pragma once

#include <compare>
#include <string>

#include "engine/records/Archive.h"

namespace quimbrell {

ENGINE_ENUM(RequirementType, Invalid, Quest, Level, Star, Area, FontFamily, Episode, AlwaysFalse, AlwaysTrue);

// A condition as catalogues state it. What each kind means is up to the controller that checks it.
struct Requirement {
  void Fields(engine::Archive& a);

  bool IsSameType(const Requirement& other) const { return Type == other.Type && SubType == other.SubType; }
  int GetHashCode() const;
  auto operator<=>(const Requirement&) const = default;

  RequirementType Type = RequirementType::Invalid;
  int SubType = 0;
  int Value = 0;
};

class IRequirementController {
 public:
  virtual ~IRequirementController() = default;
  virtual bool IsReady() const = 0;
  virtual bool CheckRequirement(const Requirement& requirement) const = 0;
  virtual std::string ToString(const Requirement& requirement) const = 0;
};

}  // namespace quimbrell
