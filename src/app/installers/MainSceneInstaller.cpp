#include "app/installers/MainSceneInstaller.h"

#include "world/areas/AreaLoader.h"

namespace quimbrell {

ENGINE_COMPONENT(MainSceneInstaller);

void MainSceneInstaller::InstallBindings(engine::Container& container) { container.Bind<AreaLoader>(); }

}  // namespace quimbrell
