#pragma once

#include "core/utils/Requirement.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

class DataManager;

// Knows two requirements, a level reached and a quest done, and answers both from the save.
// Any other never holds.
class QuestRequirementController : public IRequirementController {
 public:
  bool IsReady() const override;
  bool CheckRequirement(const Requirement& requirement) const override;
  std::string ToString(const Requirement& requirement) const override;

 private:
  engine::Inject<DataManager> _dataManager;
};

}  // namespace quimbrell
