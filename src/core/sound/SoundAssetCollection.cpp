/*
 * Indexes the loaded list of sounds by id, so that lookups need not walk the list.
 */
#include "core/sound/SoundAssetCollection.h"

#include "data/logs/LogManager.h"

namespace quimbrell {

ENGINE_ASSET(SoundAssetCollection);

void SoundAsset::Fields(engine::Archive& a) {
  a("Id", id);
  a("Type", Type, engine::AsName);
  a("AssetName", assetName);
}

void SoundAssetCollection::Fields(engine::Archive& a) { a("SoundAsset", soundAssetList); }

void SoundAssetCollection::OnLoaded() {
  SoundAssetDictByName.clear();
  for (const SoundAsset& sound : soundAssetList) {
    // An empty id is refused like a repeated one: both are logged, and neither replaces an entry.
    if (sound.id.empty() || !SoundAssetDictByName.emplace(sound.id, sound).second) {
      LogManager::sendLogErrorEvent("Same Key -->" + sound.assetName, LogPriority::HIGH);
    }
  }
}

const SoundAsset* SoundAssetCollection::Find(std::string_view id) const {
  const auto found = SoundAssetDictByName.find(id);
  // The pointer leads into the map, so it holds only until OnLoaded clears it.
  return found == SoundAssetDictByName.end() ? nullptr : &found->second;
}

}  // namespace quimbrell
