/*
 * Loads the saved sections at start, holds the live records and passes changed ones on to a local
 * and a cloud storage. The local save comes first; the cloud is asked when that load is disabled
 * or fails. SetManagerReady opens GetData, SetData and SyncData, which throw before it. SetData
 * notes a keyword in one change set per storage, and each set is emptied only when its own storage
 * is handed the records, so a storage that cannot sync yet loses no changes.
 */
#include "data/store/DataManager.h"

#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "data/logs/LogManager.h"
#include "data/store/IDependency.h"
#include "engine/Application.h"
#include "engine/FrameRecorder.h"

namespace quimbrell {

void DataManager::OnStart() {
  signals->Subscribe<NimbCore::PlayerChangedSignal>(this, &DataManager::OnPlayerChanged);
  signals->Subscribe<NimbCore::AppUserIdConflictSignal>(this, &DataManager::OnPlayerChanged);
  // This event comes after the components' own callbacks, in which the managers hand in their last changes.
  engine::Application::PauseChanged().Subscribe(this, [this](bool paused) {
    // A pause can arrive while loading is still under way, when Save would throw.
    if (paused && isReady) Save();
  });
  Run(Load());
}

void DataManager::Dispose() {
  if (isReady) Save();
  signals->Unsubscribe<NimbCore::PlayerChangedSignal>(this);
  signals->Unsubscribe<NimbCore::AppUserIdConflictSignal>(this);
}

engine::Routine DataManager::WaitForActivation(engine::Action<> callback) {
  // The reference is tested before use because the manager may be gone by then; the callback then
  // does not run.
  co_await engine::Until([self = engine::Ref(this)] { return self && self->isReady; });
  if (callback) callback();
}

engine::Routine DataManager::Load() {
  co_await engine::Until([this] { return !dependency || dependency->IsSatisfied(); });
  // With both loads off, the game runs on the default records that dataDict was created with.
  if (!local->EnableLoad() && !cloud->EnableLoad()) {
    SetManagerReady();
    co_return;
  }
  co_await engine::Until([this] { return nimb->IsReady(); });
  local->LoadData(engine::Guard(this, std::bind_front(&DataManager::OnLocalLoaded, this)));
}

// This edition uploads nothing, so the cloud never knows more than a save on the device. It is asked only
// when there is none, whether or not the player counts as brand new.
void DataManager::OnLocalLoaded(DataStorageLoadResult result) {
  switch (result) {
    case DataStorageLoadResult::Success:
      return AdoptLocalSave();
    case DataStorageLoadResult::Disabled:
      return LoadFromCloud();
    case DataStorageLoadResult::Failed:
      LogManager::sendLogErrorEvent("Local Data is not OK", LogPriority::HIGH, "DataManager", "Start");
      ReportIfOffline(DataErrorType::Local);
      return LoadFromCloud();
    case DataStorageLoadResult::UpdaterFailed:
      // Neither the cloud nor default records follow. The manager stays unready, so a pause or
      // Dispose cannot write defaults over the save.
      return ReportIfOffline(DataErrorType::LocalUpdaterFailed);
  }
}

void DataManager::AdoptLocalSave() {
  local->CopyAllData(dataDict);
  // Goes straight to the storage, because the manager's own SyncData would still throw here.
  local->SyncData({});  // what the patches changed
  if (CanStartOffline()) {
    // Must come before OnLocalReady, whose subscribers may ask for data at once.
    SetManagerReady();
    OnLocalReady.Fire();
  }
  // Set before OnCloudSyncReady, whose sync checks this flag.
  isCloudReadyForSync = true;
  OnCloudSyncReady();
}

void DataManager::LoadFromCloud() {
  // Gives the local storage default records, which OnCloudLoaded copies if the cloud load is
  // disabled too.
  local->InitEmpty({});
  cloud->LoadData(engine::Guard(this, std::bind_front(&DataManager::OnCloudLoaded, this)));
}

void DataManager::OnCloudLoaded(DataStorageLoadResult result) {
  switch (result) {
    case DataStorageLoadResult::Success:
      return local->Clear([this](bool) { AdoptCloudSave(); });
    case DataStorageLoadResult::Disabled:
      local->CopyAllData(dataDict);
      return OnCloudSyncReady();
    case DataStorageLoadResult::Failed:
      OnDataError.Fire(DataErrorType::Server);
      return OnDataError.Fire(DataErrorType::Local);  // the kind that the player is told about
    case DataStorageLoadResult::UpdaterFailed:
      return OnDataError.Fire(DataErrorType::ServerUpdaterFailed);
  }
}

void DataManager::AdoptCloudSave() {
  for (const std::string& keyword : NimbDataConstants::dataSyncKeywords) {
    if (const auto section = cloud->GetData(keyword)) dataDict[keyword] = section;
    // Marked even when the cloud had no such section, so that the live record is written to the
    // device. The cloud set is left alone.
    lastChangesLocal.insert(keyword);
  }
  OnCloudSyncReady();
}

void DataManager::OnCloudSyncReady() {
  SetManagerReady();
  SyncData(true);
}

void DataManager::SetManagerReady() {
  // AdoptLocalSave can come through here twice; the exchange lets only the first call log the
  // access.
  if (!std::exchange(isReady, true)) LogManager::LogAccess();
}

bool DataManager::CanStartOffline() const {
  if (!nimb->IsOfflineModeEnabled()) return false;
  // With a working connection, OfflineReady decides; without one, offline mode being enabled is
  // enough.
  return !connection->HasNimbAndNetworkConnection() || nimb->OfflineReady();
}

void DataManager::ReportIfOffline(DataErrorType error) const {
  if (CanStartOffline() && !connection->HasNetworkConnection()) OnDataError.Fire(error);
}

void DataManager::RequireReady() const {
  if (!isReady) throw engine::Error("DataManager is not ready!");
}

std::shared_ptr<SerializableData> DataManager::GetData(const std::string& keyword) const {
  RequireReady();
  const auto found = dataDict.find(keyword);
  return found == dataDict.end() ? nullptr : found->second;
}

void DataManager::SetData(const std::string& keyword, std::shared_ptr<SerializableData> data, bool sync) {
  RequireReady();
  // A keyword outside dataDict is ignored without an error, though a requested sync still takes
  // place.
  if (dataDict.contains(keyword)) {
    if (!data) throw engine::Error("SetData needs a record for the section {}", keyword);
    dataDict[keyword] = std::move(data);
    lastChangesLocal.insert(keyword);
    lastChangesCloud.insert(keyword);
  }
  // Three calls with sync in one frame start one routine, and so lead to one SyncData.
  if (sync && !std::exchange(isWaitingToSync, true)) Run(SyncNextFrame());
}

engine::Routine DataManager::SyncNextFrame() {
  co_await engine::NextFrame();
  // Cleared before syncing, so that a SetData made from a save callback can ask for another sync.
  isWaitingToSync = false;
  SyncData(true);
}

void DataManager::SyncData(bool syncToCloud, ResultHandler localSaveCallback,
                           ResultHandler cloudSaveCallback) {
  RequireReady();
  SyncLocal(localSaveCallback);
  SyncCloud(syncToCloud, cloudSaveCallback);
}

bool DataManager::SaveNow() {
  bool isSaved = true;  // stays so when there was nothing to write
  // The lambda refers to a local variable, so the local storage has to call back before SyncData
  // returns or not at all. Cloud changes stay marked for a later sync.
  SyncData(false, [&isSaved](bool isSuccess) { isSaved = isSuccess; });
  return isSaved;
}

void DataManager::SyncLocal(const ResultHandler& callback) {
  const auto report = [this, callback](bool isSuccess) {
    // Fires before the caller's callback, so subscribers have handled the save by the time the
    // caller hears of it.
    if (isSuccess) OnLocalSaved.FireProtected();
    if (callback) callback(isSuccess);
  };
  // Returning before HandOver keeps the changes marked for the next sync.
  if (ForceDisableLocalSync || !local->IsReady()) return report(false);
  const engine::FrameRecorder::Scope scope("save");
  HandOver(lastChangesLocal, *local);
  local->SyncData(report);
}

void DataManager::SyncCloud(bool isAsked, const ResultHandler& callback) {
  if (isAsked && !ForceDisableCloudSync && cloud->IsReady() && isCloudReadyForSync) {
    HandOver(lastChangesCloud, *cloud);
    cloud->SyncData(callback);
  } else if (callback) {
    callback(false);
  }
}

// The storage keeps marks of its own until it has written, so a failed write is tried again.
void DataManager::HandOver(std::set<std::string>& changes, IDataStorage& storage) {
  for (const std::string& keyword : changes) storage.SetData(keyword, dataDict.at(keyword));
  changes.clear();
}

// The live records still belong to the previous player, and the game is about to restart.
void DataManager::OnPlayerChanged() {
  // Both flags go up before the clearing, or a later pause or Dispose could write the previous
  // player's records back.
  ForceDisableLocalSync = true;
  ForceDisableCloudSync = true;
  local->Clear({});
}

}  // namespace quimbrell
