/*
 * Sets up the data layer for store tests and gives them shortcuts to change, save and read back a
 * player's level. Build launches the game and wires the container, and StartStore goes on to start
 * DataManager and note the player's id. The path helpers depend on that id, so they are meant for
 * use after StartStore.
 */
#include "tests/data/StoreTest.h"

#include "app/migrations/VersionPatches.h"
#include "app/migrations/VersionUpdaterSettings.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/data/CloudDataStorage.h"
#include "backend/sdk/payment/AdsManager.h"
#include "data/store/JsonSupport.h"
#include "data/store/LocalDataStorage.h"

using namespace quimbrell;
using namespace NimbCore;

// Subscribes before any Build, so errors raised while the store is being created or started are
// collected too.
StoreTest::StoreTest() {
  DataManager::OnDataError.Subscribe(lifetime, [this](DataErrorType error) { errors.push_back(error); });
}

void StoreTest::Build() {
  Launch();
  LogManager::PrintLogs = false;
  logs.emplace();
  logs->dev.clear();  // what the previous run left in the buffer
  engine::ProjectContext::Create([this](engine::Container& container) {
    container.Signals().Declare<PlayerChangedSignal, AppUserIdConflictSignal>();
    container.BindValue(DevelopmentPlatform::Release);
    container.Bind<ConnectionManager>();
    container.Bind<AdsManager>();
    container.Bind<NimbManager>();

    // Both storages ask for the same named flag, and OnlyFor gives each its own value. The flags
    // are read here, so a test must change them before Build.
    container.BindValue(loadsLocal).Named("EnableLoad").OnlyFor<LocalDataStorage>();
    container.BindValue(loadsCloud).Named("EnableLoad").OnlyFor<CloudDataStorage>();
    container.BindValue(true).Named("EnableSync");
    container.Bind<LocalDataStorage>().As<IDataStorage>().Named("Local");
    container.Bind<CloudDataStorage>().As<IDataStorage>().Named("Cloud");
    container.Bind<DataManager>();

    container.Bind<VersionPatch_1_2_0>().As<VersionPatchBase>();
    container.Bind<VersionPatch_1_11_15>().As<VersionPatchBase>();
    container.Bind<VersionPatch_1_22_4>().As<VersionPatchBase>();
    container.Bind<VersionPatch_1_25_3>().As<VersionPatchBase>();
    container.Bind<VersionUpdaterSettings>().As<IVersionUpdaterSettings>();
    container.Bind<VersionUpdater>();
    // Runs last, once the standard bindings are in place.
    if (bindMore) bindMore(container);
  });
  data = Get<DataManager>();
}

void StoreTest::StartStore() {
  Build();
  Start<DataManager>();
  // Read after the start, because the id comes from the login.
  player = Get<NimbManager>()->GetNimbAppUID();
}

void StoreTest::SetLevel(int level, bool sync) {
  const auto common = data->GetData<NimbCommonData>();
  common->Level = level;
  data->SetData(common, sync);
}

void StoreTest::SaveLevel(int level) {
  SetLevel(level);
  // A failed ASSERT leaves only this helper, and the calling test carries on.
  ASSERT_TRUE(data->SaveNow());
}

std::filesystem::path StoreTest::SaveFile() const {
  // Player "42" gives TarskSave/42_data.json, and the default backup is
  // LastSession/Backup_42_data.json.
  return JsonSupport::GetPersistentFilePath(fmt::format("TarskSave/{}_data.json", player));
}

std::filesystem::path StoreTest::BackupFile(std::string_view folder, std::string_view keyword) const {
  return JsonSupport::GetPersistentFilePath(fmt::format("{}/Backup_{}_{}.json", folder, player, keyword));
}

// Reads the file itself, so changes still held in memory do not show until they are saved.
engine::Json StoreTest::ReadSave() const { return JsonSupport::LoadFromFullPath<engine::Json>(SaveFile()); }
