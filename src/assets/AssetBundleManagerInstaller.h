#pragma once

#include "engine/injection/Context.h"

namespace quimbrell {

// Binds the bundle manager and declares its signal. Its settings and its helpers are for the caller to bind.
struct AssetBundleManagerInstaller {
  static void Install(engine::Container& container);
};

// For test scenes: what the manager needs to run against a local content server.
class AssetBundleManagerTestInstaller : public engine::Installer {
 public:
  void InstallBindings(engine::Container& container) override;
};

// The address of the content that the backend serves.
std::string BackendContentUrl();

}  // namespace quimbrell
