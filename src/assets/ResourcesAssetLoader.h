#pragma once

#include "core/managers/IAssetLoader.h"

namespace quimbrell {

// For builds without downloads: a bundle is a folder of the built-in resources, and every answer comes inside
// the call. There are no bundles to ask about or to hold, so those operations throw; what a step of the game
// requires is always at hand.
class ResourcesAssetLoader : public IAssetLoader {
 public:
  struct Settings {
    std::string BasePath;
    std::string CollectionBundle;  // joined to a catalogue's name as it stands
  };

  explicit ResourcesAssetLoader(Settings settings) : settings(std::move(settings)) {}

  bool IsReady() const override { return true; }
  bool IsBundleCached(const std::string&) const override { Unsupported(); }
  bool IsRequiredBundlesCached(const Requirement&, std::vector<std::string>& missingBundles) const override {
    missingBundles.clear();
    return true;
  }
  void LockAssetBundle(const std::string&, const std::string&) override { Unsupported(); }
  void UnlockAssetBundle(const std::string&, const std::string&) override { Unsupported(); }

 private:
  [[noreturn]] static void Unsupported();

  void RequestBundle(const std::string&, const std::string&, AssetCallback<engine::Bundle>) override {
    Unsupported();
  }
  void RequestPrefetch(const std::string&, engine::Action<bool>) override { Unsupported(); }
  void RequestCollection(engine::TypeId type, const std::string& name, Answer answer) override;
  void RequestAsset(engine::TypeId type, const std::string& bundle, const std::string& name,
                    Answer answer) override;
  void RequestAllAssets(engine::TypeId type, const std::string& bundle, ListAnswer answer) override;
  void RequestAssetWithSubAssets(engine::TypeId type, const std::string& bundle, const std::string& name,
                                 ListAnswer answer) override;

  std::string FolderOf(const std::string& bundle) const { return settings.BasePath + bundle + "/"; }

  Settings settings;
};

}  // namespace quimbrell
