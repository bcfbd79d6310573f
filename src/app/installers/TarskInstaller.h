#pragma once

#include "backend/sdk/NimbConfig.h"
#include "engine/injection/Context.h"

namespace quimbrell {

struct TarskSettings {
  void Fields(engine::Archive& a);

  float CheckPeriod = 0;
  bool EnableOfflineMode = false;
  NimbCore::DevelopmentPlatform Platform = NimbCore::DevelopmentPlatform::Development;
  bool ForceOfflineConnection = false;
  std::string ForcedUniqueIdentifier;
};

// The backend session and the connection watch.
class TarskInstaller : public engine::Installer {
 public:
  void Fields(engine::Archive& a) override { Settings.Fields(a); }
  void InstallBindings(engine::Container& container) override;

  // Given by the program, in place of the setting.
  static inline std::optional<NimbCore::DevelopmentPlatform> forcedPlatform;

  TarskSettings Settings;
};

}  // namespace quimbrell
