/*
 * Registers the services for downloadable content with the container: the bundle manager's own
 * bindings first, then the catalogue loader, the completed settings, the download confirmation and
 * the requirement controller.
 */
#include "assets/AssetBundleInstaller.h"

#include "app/failures/DownloadListener.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleManagerInstaller.h"
#include "assets/AssetLoader.h"
#include "assets/BundleRequirementController.h"
#include "assets/ContentNames.h"
#include "assets/DownloadConfirm.h"

namespace quimbrell {

ENGINE_COMPONENT(AssetBundleInstaller);

void AssetBundleInstaller::InstallBindings(engine::Container& container) {
  AssetBundleManagerInstaller::Install(container);
  container.Bind<AssetLoader>(ContentNames::Catalogues).As<IAssetLoader>().Lazy();
  // Has to precede BindValue, so that the settings are complete when they are bound.
  UpdateSettings(BundleSettings);
  container.BindValue(BundleSettings);
  container.BindValue(DownloadConfirmFactory::Of<DownloadConfirmAlways>());
  // Limited to AssetBundleManager; this binding does not serve other classes that ask for an
  // IRequirementController.
  container.Bind<BundleRequirementController>()
      .As<IRequirementController>()
      .OnlyFor<AssetBundleManager>()
      .Lazy();
  container.Bind<DownloadListener>();
}

void AssetBundleInstaller::UpdateSettings(AssetBundleManagerSettings& settings) {
  // The version limit and the variants replace whatever was loaded through Fields, whereas a Url
  // that was set there is kept.
  settings.ClearCacheVersionLimit = "1.14.0";
  settings.ActiveVariants = {"etc1", "standard"};
  if (settings.Url.empty()) settings.Url = BackendContentUrl();
}

}  // namespace quimbrell
