#pragma once

#include <memory>

#include "engine/injection/Inject.h"
#include "host/PlayGamesService.h"
#include "social/vendors/SocialApi.h"

namespace NimbCore {
class NimbManager;
class RestClient;
class RoutineManager;
}  // namespace NimbCore

namespace quimbrell {

// Play Games: signs the player in through the platform's service, then trades a server auth code at the
// token endpoint for an access token. It lists no friends.
class GoogleApi : public SocialApi {
 public:
  GoogleApi();
  ~GoogleApi() override;

  VendorType GetVendorType() const override { return VendorType::ggs; }
  void Init() override;
  void LogIn(LoginCallback callback, bool isSilent) override;
  void LogOut() override;
  void Refresh(engine::Action<const engine::Json&> callback) override;
  void InvalidLogIn() override { LogOut(); }
  void OnResume() override;
  using SocialApi::GetSocialFriends;
  void GetSocialFriends(FriendsCallback callback, SocialFriendType friendType) override;

  host::PlayGamesUser gpUser;

 protected:
  void OnLogInSuccess(const std::any& result) override;
  void OnLogInCancel(const std::any& result) override;
  void OnLogInError(const std::any& result) override;

 private:
  void ExchangeToken(const host::PlayGamesUser& user, const LoginCallback& callback);
  void OnTokenReply(const host::PlayGamesUser& user, int status, const std::string& body,
                    const LoginCallback& callback);

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<NimbCore::RoutineManager> routineManager;
  std::unique_ptr<NimbCore::RestClient> restClint;
  bool _isLoginCalledOnce = false;
};

}  // namespace quimbrell
