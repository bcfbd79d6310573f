/*
 * Turns the loaded list of atlases into a lookup from group and sprite to atlas name; the bundle
 * is then found in the list itself, by the atlas name that the lookup gave.
 */
#include "world/atlases/AtlasIndexCollection.h"

namespace quimbrell {

ENGINE_ASSET(AtlasIndexCollection);

void AtlasIndexInfo::Fields(engine::Archive& a) {
  a("AtlasName", AtlasName);
  a("AtlasHash", AtlasHash);
  a("AtlasGroup", AtlasGroup);
  a("BundleName", BundleName);
  a("SpriteList", SpriteList);
}

void AtlasIndexCollection::Fields(engine::Archive& a) { a("AtlasIndexes", AtlasIndexes); }

void AtlasIndexCollection::OnLoaded() {
  _spriteLookupDictionary.clear();
  for (const AtlasIndexInfo& info : AtlasIndexes) {
    // Made even for an entry without sprites, so its group counts as known and a lookup there
    // gives none, not empty.
    auto& group = _spriteLookupDictionary[info.AtlasGroup];
    // Where two atlases of a group list the same sprite, the later entry wins.
    for (const std::string& sprite : info.SpriteList) group[sprite] = info.AtlasName;
  }
}

std::optional<std::string> AtlasIndexCollection::GetAtlasName(const AtlasManager::SpritePath& path) const {
  const auto group = _spriteLookupDictionary.find(path.atlasGroup);
  if (group == _spriteLookupDictionary.end()) return std::string();
  const auto atlas = group->second.find(path.spritePath);
  if (atlas == group->second.end()) return std::nullopt;
  return atlas->second;
}

std::string AtlasIndexCollection::GetAtlasBundleName(const AtlasManager::SpritePath& path) const {
  for (const AtlasIndexInfo& info : AtlasIndexes) {
    if (info.AtlasGroup == path.atlasGroup && info.AtlasName == path.atlasName) return info.BundleName;
  }
  return {};
}

}  // namespace quimbrell
