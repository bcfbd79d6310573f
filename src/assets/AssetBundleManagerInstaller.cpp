/*
 * Binds the bundle manager under its service interfaces and, for test scenes, gives it settings, a
 * download confirmation and a backend manager.
 */
#include "assets/AssetBundleManagerInstaller.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleManagerSettings.h"
#include "assets/DownloadConfirm.h"
#include "backend/sdk/NimbManager.h"

namespace quimbrell {

ENGINE_COMPONENT(AssetBundleManagerTestInstaller);

void AssetBundleManagerInstaller::Install(engine::Container& container) {
  container.Signals().Declare<AssetBundleManager::StatusInfo>();
  container.Bind<AssetBundleManager>().As<NimbCore::IService, NimbCore::IManager>();
}

void AssetBundleManagerTestInstaller::InstallBindings(engine::Container& container) {
  container.BindValue(AssetBundleManagerSettings{.Url = BackendContentUrl()});
  container.BindValue(DownloadConfirmFactory::Of<DownloadConfirmAlways>());
  container.Bind<NimbCore::NimbManager>();
}

// The closing slash is needed, because the manager appends the platform's folder directly to this
// address.
std::string BackendContentUrl() { return NimbCore::NimbConfig::backendAddress + "/content/"; }

}  // namespace quimbrell
