#pragma once

#include "core/utils/Requirement.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

class DataManager;

// Decides whether the player has come far enough to need a bundle.
class BundleRequirementController : public IRequirementController {
 public:
  bool IsReady() const override;
  bool CheckRequirement(const Requirement& requirement) const override;
  std::string ToString(const Requirement& requirement) const override;

 private:
  engine::Inject<DataManager> dataManager;
};

// The sub-type by which a FontFamily requirement names a font bundle. Catalogues store it, so it must never
// change.
int FontFamilyHash(std::string_view bundleName);

}  // namespace quimbrell
