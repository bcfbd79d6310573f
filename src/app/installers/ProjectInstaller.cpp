#include "app/installers/ProjectInstaller.h"

#include "app/installers/JoxInstaller.h"
#include "app/migrations/VersionPatches.h"
#include "app/migrations/VersionUpdaterSettings.h"
#include "core/popups/PopupManager.h"
#include "core/popups/PopupTemplateManager.h"
#include "core/tweens/UITweenHelper.h"

namespace quimbrell {
namespace {

void BindMigrations(engine::Container& container) {
  container.Bind<VersionPatch_1_2_0>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionPatch_1_11_15>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionPatch_1_22_4>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionPatch_1_25_3>().As<VersionPatchBase>().OnlyFor<VersionUpdaterSettings>().Lazy();
  container.Bind<VersionUpdaterSettings>().As<IVersionUpdaterSettings>().OnlyFor<VersionUpdater>().Lazy();
  container.Bind<VersionUpdater>();
}

}  // namespace

ENGINE_COMPONENT(ProjectInstaller);

void ProjectInstaller::InstallBindings(engine::Container& container) {
  JoxInstaller::Install(container);
  BindMigrations(container);

  container.Bind<PopupManager>();
  container.Bind<PopupTemplateManager>();

  container.Bind<UITweenHelper>();
}

}  // namespace quimbrell
