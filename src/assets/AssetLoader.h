/*
 * Puts the bundle manager behind the loader interface of the game. Readiness, cache queries and
 * locks are public, while the requests are protected overrides, so outside code reaches those
 * through the base class. The loader itself holds just the name of the collection bundle and the
 * injected manager.
 */
#pragma once

#include "core/managers/IAssetLoader.h"
#include "engine/injection/Inject.h"

namespace quimbrell {

// Declared rather than included, so that users of this header do not depend on the manager's.
class AssetBundleManager;

// Reads from the downloaded bundles. This is the loader that the game binds.
class AssetLoader : public IAssetLoader {
 public:
  // Without a collection bundle, each catalogue is in a bundle of its own name.
  explicit AssetLoader(std::string collectionBundle) : collectionBundle(std::move(collectionBundle)) {}

  bool IsReady() const override;
  engine::RoutineHandle GettingReady() const override;
  bool IsBundleCached(const std::string& bundle) const override;
  bool IsBundleBeingReadAhead(const std::string& bundle) const override;
  bool IsRequiredBundlesCached(const Requirement& requirement,
                               std::vector<std::string>& missingBundles) const override;
  void LockAssetBundle(const std::string& bundle, const std::string& lockKey) override;
  void UnlockAssetBundle(const std::string& bundle, const std::string& lockKey) override;

 protected:
  void RequestBundle(const std::string& bundle, const std::string& lockKey,
                     AssetCallback<engine::Bundle> answer) override;
  void RequestPrefetch(const std::string& bundle, engine::Action<bool> answer) override;
  // The type comes as a run-time id, since a virtual method cannot be a template.
  void RequestCollection(engine::TypeId type, const std::string& name, Answer answer) override;
  void RequestAsset(engine::TypeId type, const std::string& bundle, const std::string& name,
                    Answer answer) override;
  void RequestAllAssets(engine::TypeId type, const std::string& bundle, ListAnswer answer) override;
  void RequestAssetWithSubAssets(engine::TypeId type, const std::string& bundle, const std::string& name,
                                 ListAnswer answer) override;

  // Fixed at construction; empty is a valid value that selects one bundle per collection.
  const std::string collectionBundle;

 private:
  // May be empty, which the readiness queries and the unlocking test for.
  engine::Inject<AssetBundleManager> bundles;
};

}  // namespace quimbrell
