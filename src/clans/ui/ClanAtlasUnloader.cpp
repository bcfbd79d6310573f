/*
 * Unloads the two club atlases on disposal, and does nothing when no loader was injected.
 */
#include "clans/ui/ClanAtlasUnloader.h"

#include "world/atlases/SpriteAtlasLoader.h"

namespace quimbrell {

void ClanAtlasUnloader::Dispose() {
  if (!atlasLoader) return;
  atlasLoader->UnloadSpriteAtlas("ClanAtlas");
  atlasLoader->UnloadSpriteAtlas("ClanEmblemAtlas");
}

}  // namespace quimbrell
