#include "app/installers/AreaInstaller.h"

#include "engine/injection/Container.h"
#include "world/areas/AreaDataManager.h"

namespace quimbrell {

void AreaInstaller::Install(engine::Container& container) { container.Bind<AreaDataManager>(); }

}  // namespace quimbrell
