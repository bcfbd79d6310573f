#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Lifetime.h"
#include "host/Service.h"

namespace host {

// What the vendor's SDK answers a login or a graph request with.
struct FacebookResult {
  std::string error;                              // empty on success
  bool cancelled = false;                         // the player closed the login
  std::string raw;                                // the answer's text
  std::map<std::string, std::string> dictionary;  // of a login: "user_id", "access_token", "email"
};

struct FacebookToken {
  std::string userId;
  std::string token;
  std::vector<std::string> permissions;
};

// One profile that may sign in, as the vendor's own login screen would offer it.
struct FacebookProfile {
  std::string id;
  std::string name;
};

// The Facebook SDK of the phone. The desktop has none: its form talks to the stand-in that the local backend
// serves, and asks the game to let the player choose a profile where the phone would show the vendor's login.
class FacebookSdk : public Service<FacebookSdk> {
 public:
  using Callback = std::function<void(const FacebookResult&)>;
  // Calls back with the chosen profile's id, or none when the player cancelled.
  using Chooser = std::function<void(const std::vector<FacebookProfile>&,
                                     std::function<void(std::optional<std::string>)>)>;

  static std::unique_ptr<FacebookSdk> MakeDesktopForm();

  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<FacebookToken> CurrentToken() const = 0;

  // Each calls back at most once, and not after the owner has ended.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions, engine::Owner owner,
                                        Callback callback) = 0;
  virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions, engine::Owner owner,
                                           Callback callback) = 0;
  // A path such as "me?fields=name" or "/me/friends?limit=500".
  virtual void Graph(const std::string& path, engine::Owner owner, Callback callback) = 0;
  virtual void RefreshCurrentAccessToken(engine::Owner owner, Callback callback) = 0;
  virtual void LogOut() = 0;

  // The address of a profile's picture.
  virtual std::string PictureUrl(const std::string& userId, int width, int height) const = 0;

  // For the desktop form: where the stand-in is, and who lets the player choose.
  std::string standInUrl;
  Chooser chooser;
};

}  // namespace host
