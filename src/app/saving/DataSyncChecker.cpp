/*
 * Runs the same check from a timer and from scene changes, so both move one shared counter.
 */
#include "app/saving/DataSyncChecker.h"

#include "data/store/DataManager.h"
#include "engine/scene/Scenes.h"

namespace quimbrell {

void DataSyncChecker::Initialize() {
  Run(CheckPeriodically());
  engine::Scenes::ActiveChanged().Subscribe(this, &DataSyncChecker::Check);
}

void DataSyncChecker::Dispose() { engine::Scenes::ActiveChanged().Unsubscribe(this); }

engine::Routine DataSyncChecker::CheckPeriodically() {
  while (true) {
    Check();
    co_await engine::Seconds(syncPeriod);
  }
}

void DataSyncChecker::Check() {
  if (!dataManager->IsReady()) return;
  // Counts 1, 2, 3, 0, with the cloud at 0: every 60 seconds on the timer alone, sooner with scene
  // changes.
  syncCount = (syncCount + 1) % syncCloudCount;
  dataManager->SyncData(syncCount == 0);
}

}  // namespace quimbrell
