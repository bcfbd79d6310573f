#pragma once

#include "assets/AssetBundleManagerSettings.h"
#include "engine/injection/Context.h"

namespace quimbrell {

// The project's bindings for downloadable content.
class AssetBundleInstaller : public engine::Installer {
 public:
  void Fields(engine::Archive& a) override { a("BundleSettings", BundleSettings); }
  void InstallBindings(engine::Container& container) override;

  // Without a Url, the content comes from the backend.
  AssetBundleManagerSettings BundleSettings;

 private:
  static void UpdateSettings(AssetBundleManagerSettings& settings);
};

}  // namespace quimbrell
