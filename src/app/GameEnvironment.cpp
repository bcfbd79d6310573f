#include "app/GameEnvironment.h"

#include "app/installers/TarskInstaller.h"
#include "backend/sdk/NimbConfig.h"
#include "data/store/LocalDataStorage.h"
#include "engine/base/Time.h"
#include "engine/content/PackedContent.h"

namespace quimbrell {
namespace {

server::Options WithDefaults(server::Options backend) {
  if (backend.dataFolder.empty()) backend.dataFolder = engine::Profile::Folder() / "backend";
  if (!backend.clock)
    backend.clock = [] { return engine::ToSeconds(engine::Time::UtcNow().time_since_epoch()); };
  return backend;
}

}  // namespace

GameEnvironment::GameEnvironment(Options options) : profile(options.profileFolder) {
  engine::PackedContent::MountBuiltIn();
  LocalDataStorage::PassOverAnotherPlayersPreferences();  // before the login reads who plays
  if (options.backendUrl.empty())
    options.backendUrl = embeddedBackend.emplace(WithDefaults(std::move(options.backend))).Url();
  NimbCore::NimbConfig::backendAddress = options.backendUrl;
  TarskInstaller::forcedPlatform =
      options.isDevelopment ? std::optional(NimbCore::DevelopmentPlatform::Development) : std::nullopt;
}

}  // namespace quimbrell
