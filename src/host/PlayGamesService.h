#pragma once

#include <functional>
#include <string>

#include "engine/base/Lifetime.h"
#include "host/Service.h"

namespace host {

// The player as the service knows them.
struct PlayGamesUser {
  bool authenticated = false;
  std::string id;
};

// The Play Games service of the phone: sign-in, server auth codes for the game's backend, and achievements.
// The desktop has none: its form talks to the stand-in that the local backend serves, which signs in the
// profile of the account that this device plays.
class PlayGamesService : public Service<PlayGamesService> {
 public:
  using Done = std::function<void(bool success)>;

  static std::unique_ptr<PlayGamesService> MakeDesktopForm();

  virtual void Initialize(bool requestServerAuthCode, bool forceRefresh) = 0;
  virtual void EnableDebugLog(bool enabled) = 0;
  virtual void Activate() = 0;
  // Each calls back at most once, and not after the owner has ended.
  virtual void Authenticate(bool silent, engine::Owner owner, Done done) = 0;
  virtual void GetAnotherServerAuthCode(bool reAuthenticate, engine::Owner owner,
                                        std::function<void(const std::string& code)> done) = 0;
  virtual void SignOut() = 0;
  // Progress from 0 to 100.
  virtual void ReportProgress(const std::string& achievementId, double progress, engine::Owner owner,
                              Done done) = 0;
  // Adds steps to a stepped achievement.
  virtual void Increment(const std::string& achievementId, int steps, engine::Owner owner, Done done) = 0;
  virtual const PlayGamesUser& LocalUser() const = 0;
  bool IsAuthenticated() const { return LocalUser().authenticated; }

  // The vendor's API host, where the game trades a server auth code for a token.
  std::string apiHost;
  // For the desktop form: where the stand-in is, and the profile that this device plays.
  std::string standInUrl;
  std::string profileId;
};

}  // namespace host
