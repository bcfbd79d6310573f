/*
 * Registers the local and cloud storages, their load and sync switches, and the objects that
 * compare, select and manage saved data. Both storages are bound to IDataStorage and are told
 * apart by the names Local and Cloud.
 */
#include "app/installers/DataInstaller.h"

#include "app/saving/DataDiskDependency.h"
#include "app/saving/DataSelectionController.h"
#include "app/saving/DataSyncChecker.h"
#include "app/saving/SaveComparison.h"
#include "backend/sdk/data/CloudDataStorage.h"
#include "backend/sdk/payment/AdsManager.h"
#include "data/store/DataManager.h"
#include "data/store/LocalDataStorage.h"

namespace quimbrell {

ENGINE_COMPONENT(DataInstaller);

void DataSettings::Fields(engine::Archive& a) {
  a("EnableLocalLoad", EnableLocalLoad);
  a("EnableLocalSync", EnableLocalSync);
  a("EnableCloudLoad", EnableCloudLoad);
  a("EnableCloudSync", EnableCloudSync);
}

void DataInstaller::InstallBindings(engine::Container& container) {
  // Both storages use the names EnableLoad and EnableSync for their switches, so OnlyFor is what
  // keeps the local values apart from the cloud ones.
  container.BindValue(Settings.EnableLocalLoad).Named("EnableLoad").OnlyFor<LocalDataStorage>();
  container.BindValue(Settings.EnableLocalSync).Named("EnableSync").OnlyFor<LocalDataStorage>();
  container.Bind<LocalDataStorage>().As<IDataStorage>().Named("Local");

  using NimbCore::CloudDataStorage;
  container.BindValue(Settings.EnableCloudLoad).Named("EnableLoad").OnlyFor<CloudDataStorage>();
  container.BindValue(Settings.EnableCloudSync).Named("EnableSync").OnlyFor<CloudDataStorage>();
  container.Bind<CloudDataStorage>().As<IDataStorage>().Named("Cloud");

  container.Bind<DataDiskDependency>().Lazy();
  // Offers the binding above under the IDependency interface too, where it is found by the name
  // DataManager.
  container.BindAlias<DataDiskDependency>().As<IDependency>().Named("DataManager");

  container.Bind<DataSyncChecker>();
  container.Bind<DataLogGenerator>();
  container.Bind<DataConflictController>();
  container.Bind<DataSelectionController>();
  container.Bind<DataManager>();
  container.Bind<AdsManager>();
}

}  // namespace quimbrell
