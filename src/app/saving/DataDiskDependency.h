#pragma once

#include "data/store/DiskUtils.h"
#include "data/store/IDependency.h"
#include "engine/injection/Container.h"

namespace quimbrell {

// Keeps the data store from loading in a run that could not even set the disk reserve aside.
class DataDiskDependency : public IDependency, public engine::IInitializable {
 public:
  void Initialize() override { hasSpace = DiskUtils::AllocateBufferFile(); }
  bool IsSatisfied() const override { return hasSpace; }

 private:
  bool hasSpace = false;
};

}  // namespace quimbrell
