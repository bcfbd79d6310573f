#pragma once

#include "data/versioning/VersionUpdater.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

// Tells the version updater about this game: its version, its migrations and its failure screens.
class VersionUpdaterSettings : public IVersionUpdaterSettings {
 public:
  engine::Version InstalledVersion() const override;
  std::vector<VersionPatchBase*> VersionPatches() const override { return *versionPatches; }
  bool IsReady() const override;
  std::optional<VersionConstraints> GetVersionConstraints() const override;
  void OnForceUpdate() override;
  void OnUpdateFail() override;

 private:
  engine::InjectAll<VersionPatchBase> versionPatches;
  engine::Inject<NimbCore::NimbManager> nimb;
};

}  // namespace quimbrell
