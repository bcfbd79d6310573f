#include "app/installers/MainSceneInstaller.h"

#include "world/areas/AreaLoader.h"
#include "world/camera/IsometricCameraController.h"
#include "world/interaction/ItemInteractionManager.h"
#include "world/locators/LocatorLoader.h"

namespace quimbrell {

ENGINE_COMPONENT(MainSceneInstaller);

void MainSceneInstaller::InstallBindings(engine::Container& container) {
  container.Bind<AreaLoader>();
  container.Bind<IsometricCameraController>().FromTemplate("CafeCamera");
  container.Bind<LocatorLoader>();
  container.Bind<ItemInteractionManager>();
}

}  // namespace quimbrell
