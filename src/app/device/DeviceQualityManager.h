#pragma once

#include "engine/injection/Container.h"

namespace quimbrell {

// Says whether this device should be spared the heavier effects, and keeps count of its memory warnings.
class DeviceQualityManager : public engine::Object, public engine::IInitializable {
 public:
  void Initialize() override;

  int DeviceYear() const { return deviceYear; }
  bool IsLowQuality() const { return deviceYear < firstNormalYear; }

 private:
  static constexpr int firstNormalYear = 2013;

  void OnLowMemory();

  int deviceYear = firstNormalYear;
  int lowMemoryCount = 0;
};

}  // namespace quimbrell
