/*
 * Hands the loader's calls on to the bundle manager, which does the loading and answers through
 * the callbacks it is given. What is decided here is which bundle a collection comes from, which
 * key a prefetch holds, and what is answered while there is no manager.
 */
#include "assets/AssetLoader.h"

#include "assets/AssetBundleManager.h"

namespace quimbrell {

// Without a manager this answers false rather than failing, so it can be asked at any time.
bool AssetLoader::IsReady() const { return bundles && bundles->IsReady(); }

engine::RoutineHandle AssetLoader::GettingReady() const {
  // An empty handle stands for a start that cannot be awaited yet.
  return bundles ? bundles->Starting() : engine::RoutineHandle();
}

// Unlike the two methods above, this one needs the manager to be there.
bool AssetLoader::IsBundleCached(const std::string& bundle) const { return bundles->IsBundleCached(bundle); }

bool AssetLoader::IsBundleBeingReadAhead(const std::string& bundle) const {
  return bundles->IsBundleBeingReadAhead(bundle);
}

bool AssetLoader::IsRequiredBundlesCached(const Requirement& requirement,
                                          std::vector<std::string>& missingBundles) const {
  return bundles->IsRequiredBundlesCached(requirement, missingBundles);
}

void AssetLoader::LockAssetBundle(const std::string& bundle, const std::string& lockKey) {
  bundles->LockAssetBundle(bundle, lockKey);
}

void AssetLoader::UnlockAssetBundle(const std::string& bundle, const std::string& lockKey) {
  // When the game shuts down, the manager may go before those who hold its bundles.
  if (bundles) bundles->UnlockAssetBundle(bundle, lockKey);
}

void AssetLoader::RequestBundle(const std::string& bundle, const std::string& lockKey,
                                AssetCallback<engine::Bundle> answer) {
  bundles->GetAssetBundle(bundle, std::move(answer), lockKey);
}

void AssetLoader::RequestPrefetch(const std::string& bundle, engine::Action<bool> answer) {
  // All prefetches pass the same key, so a release under it does not tell one requester from
  // another. The bundle itself is not passed on, just whether one came.
  RequestBundle(bundle, "prefetch", [answer = std::move(answer)](auto loaded) { answer(loaded != nullptr); });
}

void AssetLoader::RequestCollection(engine::TypeId type, const std::string& name, Answer answer) {
  // With the collection bundle "shared", the name "items" is looked up as asset "items" in
  // "shared"; with none, it is asset "items" in bundle "items".
  RequestAsset(type, collectionBundle.empty() ? name : collectionBundle, name, std::move(answer));
}

void AssetLoader::RequestAsset(engine::TypeId type, const std::string& bundle, const std::string& name,
                               Answer answer) {
  bundles->LoadAsset(type, bundle, name, std::move(answer));
}

void AssetLoader::RequestAllAssets(engine::TypeId type, const std::string& bundle, ListAnswer answer) {
  bundles->LoadAllAssets(type, bundle, std::move(answer));
}

void AssetLoader::RequestAssetWithSubAssets(engine::TypeId type, const std::string& bundle,
                                            const std::string& name, ListAnswer answer) {
  bundles->LoadAssetWithSubAssets(type, bundle, name, std::move(answer));
}

}  // namespace quimbrell
