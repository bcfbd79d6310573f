#include "social/vendors/SocialApi.h"

#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "social/friends/FriendRecords.h"

namespace quimbrell {

std::string VendorCode(VendorType type) { return engine::EnumName(type); }

bool SocialApi::IsAutoLogin() const {
  return IsAutoLoginEnabled && engine::Preferences::GetInt(ReconnectNeededKey(), 0) == 0;
}

void SocialApi::SetReconnectNeeded(bool needed) {
  reconnectNeeded = needed;
  engine::Preferences::SetInt(ReconnectNeededKey(), needed ? 1 : 0);
  engine::Preferences::Save();
}

std::string SocialApi::ReconnectNeededKey() const { return "ReconnectNeeded_" + VendorCode(GetVendorType()); }

SocialFriendsPtr SocialApi::GetSocialFriends(SocialFriendType friendType) {
  auto& list = socialFriends[friendType];
  if (!list) list = std::make_shared<SocialFriendList>();
  return list;
}

engine::Routine SocialApi::FillAllSocialFriendData(std::vector<std::shared_ptr<FriendInfo>>) {
  co_await engine::NextFrame();
}

void SocialApi::callCallback(SocialApiResponseState state, const LoginCallback& callback) {
  if (callback) callback(state);
  switch (state) {
    case SocialApiResponseState::Cancelled:
      return OnLoginCancel.Fire();
    case SocialApiResponseState::Error:
      return OnLoginFail.Fire();
    case SocialApiResponseState::Success:
      return OnLoginSuccess.Fire();
  }
}

}  // namespace quimbrell
