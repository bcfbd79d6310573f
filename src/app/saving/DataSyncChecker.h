#pragma once

#include "engine/injection/Container.h"

namespace quimbrell {

class DataManager;

// Has the changed sections written at regular intervals and at every change of scene.
class DataSyncChecker : public engine::Component, public engine::IInitializable, public engine::IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;

 private:
  static constexpr float syncPeriod = 15;
  static constexpr int syncCloudCount = 4;  // every fourth check includes the cloud

  engine::Routine CheckPeriodically();
  void Check();

  engine::Inject<DataManager> dataManager;
  int syncCount = 0;
};

}  // namespace quimbrell
