/*
 * Finds a UI atlas's entry by its exact name in the loaded list, from which SpriteAtlasLoader
 * takes the bundle to load.
 */
#include "world/atlases/SpriteAtlasCollection.h"

namespace quimbrell {

ENGINE_ASSET(SpriteAtlasCollection);

void SpriteAtlasCollection::SpriteAtlasInfo::Fields(engine::Archive& a) {
  a("AtlasName", AtlasName);
  a("BundleName", BundleName);
}

void SpriteAtlasCollection::Fields(engine::Archive& a) { a("SpriteAtlasBundles", SpriteAtlasBundles); }

const SpriteAtlasCollection::SpriteAtlasInfo* SpriteAtlasCollection::GetInfo(
    std::string_view atlasName) const {
  // Of entries with the same name, the first is found.
  const auto found = std::ranges::find(SpriteAtlasBundles, atlasName, &SpriteAtlasInfo::AtlasName);
  return found == SpriteAtlasBundles.end() ? nullptr : &*found;
}

std::optional<std::string> SpriteAtlasCollection::GetBundleName(std::string_view atlasName) const {
  const SpriteAtlasInfo* info = GetInfo(atlasName);
  // A listed atlas with an empty bundle name gives an empty string, not none.
  return info ? std::optional(info->BundleName) : std::nullopt;
}

}  // namespace quimbrell
