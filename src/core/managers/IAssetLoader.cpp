/*
 * Ties each request to its owner before handing it to the virtual request methods, and builds the
 * operations on several bundles from those on one.
 */
#include "core/managers/IAssetLoader.h"

namespace quimbrell {

void IAssetLoader::GetAssetBundle(engine::Owner owner, const std::string& bundle, const std::string& lockKey,
                                  AssetCallback<engine::Bundle> callback) {
  RequestBundle(bundle, lockKey, engine::Guard(owner, std::move(callback)));
}

void IAssetLoader::PrefetchAssetBundle(engine::Owner owner, const std::string& bundle,
                                       engine::Action<bool> callback) {
  RequestPrefetch(bundle, engine::Guard(owner, std::move(callback)));
}

bool AssetLoaderExtension::IsAllBundlesCached(const IAssetLoader& loader, const BundleNames& bundles) {
  // An empty list counts as cached, since all_of holds for no elements.
  return std::ranges::all_of(bundles, [&](const std::string& name) { return loader.IsBundleCached(name); });
}

void AssetLoaderExtension::PrefetchAssetBundles(
    IAssetLoader& loader, engine::Owner owner, const BundleNames& bundles,
    engine::Action<const BundleNames&, const BundleNames&> callback) {
  struct Tally {
    BundleNames loaded;
    BundleNames failed;
  };
  // Shared by the callbacks, because answers may arrive after this function has returned.
  const auto tally = std::make_shared<Tally>();
  for (const std::string& name : bundles) {
    // Captures copies of the name and the count, since bundles may be gone by a late answer. A
    // name listed twice is requested and counted twice, so the total still adds up.
    loader.PrefetchAssetBundle(owner, name, [tally, name, callback, count = bundles.size()](bool isLoaded) {
      (isLoaded ? tally->loaded : tally->failed).push_back(name);
      // With three names of which one fails, the third answer finds 2 + 1 == 3 and reports both
      // lists.
      if (tally->loaded.size() + tally->failed.size() == count) callback(tally->loaded, tally->failed);
    });
  }
}

}  // namespace quimbrell
