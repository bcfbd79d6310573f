#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/routines/Routine.h"
#include "engine/signals/Event.h"

namespace engine {
class Bundle;
}

namespace quimbrell {

struct Requirement;

template <class T>
using AssetCallback = engine::Action<std::shared_ptr<T>>;
template <class T>
using AssetListCallback = engine::Action<std::vector<std::shared_ptr<T>>>;

// The way to all downloaded content. Every request is answered exactly once, unless its owner has ended:
// perhaps inside the call, and with null, an empty list or false when it fails.
class IAssetLoader {
 public:
  virtual ~IAssetLoader() = default;

  virtual bool IsReady() const = 0;
  // While it runs, the start that makes this loader ready. Awaited, it lets a waiter go on in the frame in
  // which the loader becomes ready, rather than in the next.
  virtual engine::RoutineHandle GettingReady() const { return {}; }
  virtual bool IsBundleCached(const std::string& bundle) const = 0;
  // Whether the cache's thread is still to read the bundle's file ahead, so that loading it now would read
  // the file in the frame that loads it (see engine::BundleCache::IsBeingReadAhead).
  virtual bool IsBundleBeingReadAhead(const std::string& bundle) const { return false; }
  virtual bool IsRequiredBundlesCached(const Requirement& requirement,
                                       std::vector<std::string>& missingBundles) const = 0;

  // A bundle stays loaded while a key holds it. GetAssetBundle takes a hold as well.
  virtual void LockAssetBundle(const std::string& bundle, const std::string& lockKey) = 0;
  virtual void UnlockAssetBundle(const std::string& bundle, const std::string& lockKey) = 0;
  void GetAssetBundle(engine::Owner owner, const std::string& bundle, const std::string& lockKey,
                      AssetCallback<engine::Bundle> callback);
  void PrefetchAssetBundle(engine::Owner owner, const std::string& bundle, engine::Action<bool> callback);

  template <class T>
  void ReadCollection(engine::Owner owner, const std::string& name, AssetCallback<T> callback) {
    RequestCollection(engine::TypeOf<T>(), name, Typed(owner, std::move(callback)));
  }
  template <class T>
  void LoadAsset(engine::Owner owner, const std::string& bundle, const std::string& name,
                 AssetCallback<T> callback) {
    RequestAsset(engine::TypeOf<T>(), bundle, name, Typed(owner, std::move(callback)));
  }
  template <class T>
  void LoadAllAssets(engine::Owner owner, const std::string& bundle, AssetListCallback<T> callback) {
    RequestAllAssets(engine::TypeOf<T>(), bundle, Typed(owner, std::move(callback)));
  }
  // For instance the sprites of an atlas.
  template <class T>
  void LoadAssetWithSubAssets(engine::Owner owner, const std::string& bundle, const std::string& name,
                              AssetListCallback<T> callback) {
    RequestAssetWithSubAssets(engine::TypeOf<T>(), bundle, name, Typed(owner, std::move(callback)));
  }

 protected:
  // What a loader implements. `type->name` is the kind of asset that the answer must have.
  using Answer = AssetCallback<engine::Asset>;
  using ListAnswer = AssetListCallback<engine::Asset>;

  virtual void RequestBundle(const std::string& bundle, const std::string& lockKey,
                             AssetCallback<engine::Bundle> answer) = 0;
  virtual void RequestPrefetch(const std::string& bundle, engine::Action<bool> answer) = 0;
  virtual void RequestCollection(engine::TypeId type, const std::string& name, Answer answer) = 0;
  virtual void RequestAsset(engine::TypeId type, const std::string& bundle, const std::string& name,
                            Answer answer) = 0;
  virtual void RequestAllAssets(engine::TypeId type, const std::string& bundle, ListAnswer answer) = 0;
  virtual void RequestAssetWithSubAssets(engine::TypeId type, const std::string& bundle,
                                         const std::string& name, ListAnswer answer) = 0;

 private:
  template <class T>
  static Answer Typed(engine::Owner owner, AssetCallback<T> callback) {
    return [owner, callback = std::move(callback)](std::shared_ptr<engine::Asset> asset) {
      if (owner.IsAlive()) callback(std::static_pointer_cast<T>(std::move(asset)));
    };
  }
  template <class T>
  static ListAnswer Typed(engine::Owner owner, AssetListCallback<T> callback) {
    return [owner, callback = std::move(callback)](std::vector<std::shared_ptr<engine::Asset>> assets) {
      if (!owner.IsAlive()) return;
      std::vector<std::shared_ptr<T>> typed;
      for (const auto& asset : assets) typed.push_back(std::static_pointer_cast<T>(asset));
      callback(std::move(typed));
    };
  }
};

namespace AssetLoaderExtension {

using BundleNames = std::vector<std::string>;

bool IsAllBundlesCached(const IAssetLoader& loader, const BundleNames& bundles);
// Calls back with the loaded and the failed names after the last answer, and so never for an empty list.
void PrefetchAssetBundles(IAssetLoader& loader, engine::Owner owner, const BundleNames& bundles,
                          engine::Action<const BundleNames&, const BundleNames&> callback);

}  // namespace AssetLoaderExtension

// A slot for code that cannot have the loader injected.
struct AssetLoaderService {
  static inline engine::Ref<IAssetLoader> AssetLoader;
};

}  // namespace quimbrell
