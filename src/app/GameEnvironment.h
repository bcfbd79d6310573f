#pragma once

#include <future>
#include <optional>

#include "engine/storage/Profile.h"
#include "server/Server.h"

namespace quimbrell {

// What must stand before the game's first scene: the profile, the built-in content and a backend to talk to.
// The game, the drive and the tests each hold one, from before the first frame until the loop has shut down.
class GameEnvironment {
 public:
  struct Options {
    std::filesystem::path profileFolder = engine::Profile::DefaultFolder();
    std::string backendUrl;      // empty for the embedded backend
    server::Options backend;     // unless told otherwise it lives in the profile and follows the game's clock
    bool isDevelopment = false;  // the Development platform, whatever the content says
    // The embedded backend starts on a thread of its own, while the caller goes on, until AwaitBackend.
    bool isBackendStartedAside = false;
  };

  // Throws with a message for the player, as when the profile is in use or the content is missing.
  explicit GameEnvironment(Options options);

  // Before the game's first scene. Throws as the constructor does if the backend cannot start.
  void AwaitBackend();

 private:
  engine::Profile profile;
  std::future<std::unique_ptr<server::Server>> startingBackend;
  std::unique_ptr<server::Server> embeddedBackend;
};

}  // namespace quimbrell
