/*
 * Binds the area, item and skin managers in the container it is given. For
 * SpriteItemVisualAnimationHelper it binds the factory, not the helper itself.
 */
#include "app/installers/AreaInstaller.h"

#include "engine/injection/Container.h"
#include "world/areas/AreaDataManager.h"
#include "world/items/ItemDataManager.h"
#include "world/items/SpriteItemVisualAnimationHelper.h"
#include "world/skins/SkinInfoManager.h"

namespace quimbrell {

void AreaInstaller::Install(engine::Container& container) {
  container.Bind<AreaDataManager>();
  container.Bind<ItemDataManager>();
  container.Bind<SkinInfoManager>();
  container.Bind<SpriteItemVisualAnimationHelper::Factory>();
}

}  // namespace quimbrell
