#pragma once

#include "social/vendors/SocialApi.h"

namespace host {
struct FacebookResult;
}

namespace quimbrell {

// Facebook: signs the player in with read permissions, reads their own record and their friends who play,
// at most 500 in one request, or who could be invited. It is ready from Init.
class FacebookApi : public SocialApi {
 public:
  VendorType GetVendorType() const override { return VendorType::fb; }
  // Readies the vendor, so that friends can be reached: the SDK initialises with the first login.
  void Init() override;
  void LogIn(LoginCallback callback, bool isSilent) override;
  void LogOut() override;
  void Refresh(engine::Action<const engine::Json&> callback) override;
  void InvalidLogIn() override { LogOut(); }
  void OnResume() override;
  using SocialApi::GetSocialFriends;
  void GetSocialFriends(FriendsCallback callback, SocialFriendType friendType) override;

  void AddReadPermission(const std::vector<std::string>& permissions);
  void AddPublishPermission(const std::vector<std::string>& permissions);
  const std::vector<std::string>& ReadPermissions() const { return readPermissions; }

  std::shared_ptr<FriendSocialData> selfSocialData;

 protected:
  void OnLogInSuccess(const std::any& result) override;
  void OnLogInCancel(const std::any& result) override;
  void OnLogInError(const std::any& result) override;

 private:
  bool HasPermissions() const;
  void HandleResult(const host::FacebookResult* result, const LoginCallback& callback);
  void RequestSelf();
  bool IsValid(const host::FacebookResult& result);

  std::vector<std::string> readPermissions;
  std::vector<std::string> publishPermissions;
  bool ignoreEmail = false;
  engine::Json friendsData;
};

}  // namespace quimbrell
