#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/base/Lifetime.h"
#include "engine/records/Json.h"
#include "engine/routines/Routine.h"
#include "engine/signals/Event.h"

namespace quimbrell {

class FriendInfo;
class FriendSocialData;

// The member's name is the vendor's code in texts, keys and logs.
ENGINE_ENUM(VendorType, dum = 1, fb = 2, ggl = 3, apl = 4, anon = 5, ggs = 6);
ENGINE_ENUM(SocialApiResponseState, Success = 0, Error = 1, Cancelled = 2);
ENGINE_ENUM(SocialFriendType, Playing = 0, Invitable = 1);

std::string VendorCode(VendorType type);

using SocialFriendList = std::vector<std::shared_ptr<FriendSocialData>>;
using SocialFriendsPtr = std::shared_ptr<SocialFriendList>;

// One sign-in vendor: the player's state, id and token there, and the friends it reported. Every login
// attempt ends in callCallback, which calls the caller back before the login events fire.
class SocialApi : public engine::Object {
 public:
  using LoginCallback = engine::Action<SocialApiResponseState>;
  using FriendsCallback = engine::Action<SocialFriendsPtr>;

  // The global switch for logging vendors in again by themselves.
  static inline bool IsAutoLoginEnabled = true;

  virtual VendorType GetVendorType() const = 0;
  virtual void SetReady() { isReady = true; }
  virtual void Init() { SetReady(); }
  virtual bool IsAutoLogin() const;
  virtual void LogIn(LoginCallback callback, bool isSilent) = 0;
  virtual void LogOut() = 0;
  virtual void Refresh(engine::Action<const engine::Json&> callback) = 0;
  virtual void InvalidLogIn() = 0;
  virtual void OnResume() = 0;
  // The stored list of that kind, made empty when absent; never fetches.
  virtual SocialFriendsPtr GetSocialFriends(SocialFriendType friendType);
  virtual void GetSocialFriends(FriendsCallback callback, SocialFriendType friendType) = 0;
  virtual engine::Routine FillAllSocialFriendData(std::vector<std::shared_ptr<FriendInfo>> friends);

  bool IsActive() const { return isActive; }
  bool IsReady() const { return isReady; }
  bool isReconnectNeeded() const { return reconnectNeeded; }
  void SetReconnectNeeded(bool needed);  // also stored in the preferences
  std::string ReconnectNeededKey() const;

  std::string VendorAccessToken;
  std::string VendorUserId;
  std::string UserMail;

  engine::Event<> OnLoginSuccess;
  engine::Event<> OnLoginFail;
  engine::Event<> OnLoginCancel;

 protected:
  virtual void OnLogInSuccess(const std::any& result) = 0;
  virtual void OnLogInCancel(const std::any& result) = 0;
  virtual void OnLogInError(const std::any& result) = 0;

  void callCallback(SocialApiResponseState state, const LoginCallback& callback);

  bool isActive = false;
  bool isReady = false;
  bool reconnectNeeded = false;
  std::map<SocialFriendType, SocialFriendsPtr> socialFriends;
  engine::Lifetime lifetime;
};

}  // namespace quimbrell
