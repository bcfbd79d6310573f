/*
 * Sets up what the game needs before its first scene, then either points NimbConfig at the given
 * URL or starts an embedded server on another thread. In the second case the address is known only
 * after AwaitBackend, which the constructor calls itself unless the caller asked to start the
 * backend aside.
 */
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
  TarskInstaller::forcedPlatform =
      options.isDevelopment ? std::optional(NimbCore::DevelopmentPlatform::Development) : std::nullopt;
  NimbCore::NimbConfig::backendAddress = options.backendUrl;
  if (!options.backendUrl.empty()) return;
  // The options move into the task, so it shares nothing with the constructor, which may return
  // while the server is still starting.
  startingBackend = std::async(std::launch::async, [backend = WithDefaults(std::move(options.backend))] {
    return std::make_unique<server::Server>(backend);
  });
  if (!options.isBackendStartedAside) AwaitBackend();
}

void GameEnvironment::AwaitBackend() {
  // Not valid when an outside URL was given or the server was already collected, so a repeated
  // call does nothing.
  if (!startingBackend.valid()) return;
  // Waits for the thread and rethrows here whatever the server's constructor threw.
  embeddedBackend = startingBackend.get();
  NimbCore::NimbConfig::backendAddress = embeddedBackend->Url();
}

}  // namespace quimbrell
