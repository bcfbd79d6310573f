/*
 * Holds the four storage switches as archive fields of the installer, which passes them on when it
 * binds the storages.
 */
#pragma once

#include "engine/injection/Context.h"

namespace quimbrell {

struct DataSettings {
  void Fields(engine::Archive& a);

  bool EnableLocalLoad = false;
  bool EnableLocalSync = false;
  bool EnableCloudLoad = false;
  bool EnableCloudSync = false;
};

// The data store and its two storages.
class DataInstaller : public engine::Installer {
 public:
  // Forwards to the struct, so the switches are archived directly under the installer, without a
  // nested Settings entry.
  void Fields(engine::Archive& a) override { Settings.Fields(a); }
  void InstallBindings(engine::Container& container) override;

  DataSettings Settings;
};

}  // namespace quimbrell
