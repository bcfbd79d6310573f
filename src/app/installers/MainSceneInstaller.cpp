#include "app/installers/MainSceneInstaller.h"

#include "story/cutscenes/CutsceneInstaller.h"
#include "story/dialogs/DialogInstaller.h"
#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/items/ItemDataManager.h"
#include "world/locators/LocatorLoader.h"
#include "world/skins/SkinSelectionHelper.h"
#include "world/skins/SkinSelectionUIHelper.h"

namespace quimbrell {

ENGINE_COMPONENT(MainSceneInstaller);

void MainSceneInstaller::InstallBindings(engine::Container& container) {
  container.Bind<AreaLoader>();
  container.Bind<IsometricCameraController>().FromTemplate("CafeCamera");
  container.Bind<LocatorLoader>();
  container.Bind<ItemInteractionManager>();
  container.Bind<ItemDataManager>();  // the scene's own, as the area loader and the story read it
  container.Bind<SkinSelectionHelper>();
  container.Bind<SkinSelectionUIHelper>();
  CutsceneInstaller::Install(container);
  DialogInstaller::Install(container);
}

}  // namespace quimbrell
