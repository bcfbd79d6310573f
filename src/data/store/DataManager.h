#pragma once

#include <set>

#include "backend/sdk/IService.h"
#include "data/sections/NimbDataConstants.h"
#include "data/store/IDataStorage.h"
#include "engine/injection/Container.h"

namespace NimbCore {
class ConnectionManager;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

class IDependency;

ENGINE_ENUM(DataErrorType, Serialization, Server, ServerUpdaterFailed, Local, LocalUpdaterFailed);

// Owns the saved game. A manager changes its live section in place and hands it back:
//
//   const auto common = data->GetData<NimbCommonData>();
//   common->Level++;
//   data->SetData(common);
//
// Getting, setting and syncing throw until the store is ready.
class DataManager : public engine::Component,
                    public NimbCore::IManager,
                    public NimbCore::IService,
                    public engine::IDisposable {
 public:
  bool IsReady() const override { return isReady; }
  engine::Routine WaitForActivation(engine::Action<> callback = {});

  template <class T>
  std::shared_ptr<T> GetData() const {
    return std::dynamic_pointer_cast<T>(GetData(T::keyword));
  }
  std::shared_ptr<SerializableData> GetData(const std::string& keyword) const;  // null for an unknown one

  // The section is written with the next sync. `sync` asks for one on the next frame.
  template <class T>
  void SetData(std::shared_ptr<T> section, bool sync = false) {
    SetData(T::keyword, std::move(section), sync);
  }
  void SetData(const std::string& keyword, std::shared_ptr<SerializableData> data, bool sync = false);

  // A storage with nothing to write does not call back.
  void SyncData(bool syncToCloud, ResultHandler localSaveCallback = {}, ResultHandler cloudSaveCallback = {});
  // Writes the local save now. True when it holds everything that has been handed to SetData.
  bool SaveNow();
  void Save() override { SaveNow(); }
  // Containers dispose in reverse order, so bind the store before the managers that save into it.
  void Dispose() override;

  // Set when the device held a save that could not be read, so the game started afresh: where it went.
  std::filesystem::path UnreadableSaveFolder() const { return local->UnreadableCopiesFolder(); }

  bool ForceDisableLocalSync = false;
  bool ForceDisableCloudSync = false;

  // Directly after each successful write of the local save, for files that must change together with it.
  engine::Event<> OnLocalSaved;

  static inline engine::Event<DataErrorType> OnDataError;
  static inline engine::Event<> OnLocalReady;  // the game may start without the backend

 private:
  void OnStart() override;
  engine::Routine Load();
  void OnLocalLoaded(DataStorageLoadResult result);
  void AdoptLocalSave();
  void LoadFromCloud();
  void OnCloudLoaded(DataStorageLoadResult result);
  void AdoptCloudSave();
  void OnCloudSyncReady();
  void SetManagerReady();
  bool CanStartOffline() const;
  void ReportIfOffline(DataErrorType error) const;

  void RequireReady() const;
  engine::Routine SyncNextFrame();
  void SyncLocal(const ResultHandler& callback);
  void SyncCloud(bool isAsked, const ResultHandler& callback);
  void HandOver(std::set<std::string>& changes, IDataStorage& storage);
  void OnPlayerChanged();

  engine::Inject<engine::SignalBus> signals;
  engine::Inject<NimbCore::NimbManager> nimb;
  engine::Inject<NimbCore::ConnectionManager> connection;
  engine::Inject<IDataStorage> local{"Local"};
  engine::Inject<IDataStorage> cloud{"Cloud"};
  engine::InjectOptional<IDependency> dependency{"DataManager"};

  SectionMap dataDict = NimbDataConstants::CreateAll();  // the live records
  std::set<std::string> lastChangesLocal;
  std::set<std::string> lastChangesCloud;
  bool isReady = false;
  bool isCloudReadyForSync = false;  // only a save that was loaded from this device may be synced
  bool isWaitingToSync = false;
};

}  // namespace quimbrell
