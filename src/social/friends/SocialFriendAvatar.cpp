/*
 * Puts a friend's picture on an image, requesting it through FriendInfo when the record has none
 * yet. SetData only stores the record, so the picture is looked for at OnStart and again on each
 * RefreshAvatar, which an added fb vendor also triggers.
 */
#include "social/friends/SocialFriendAvatar.h"

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

constexpr int AvatarPixels = 130;

ENGINE_COMPONENT(SocialFriendAvatar);

void SocialFriendAvatar::Fields(engine::Archive& a) { a("Avatar", Avatar); }

void SocialFriendAvatar::OnStart() {
  RefreshAvatar();
  _friendManager->AddDelegate(engine::Ref<IFriendVendorSubscriber>(this, this));
}

void SocialFriendAvatar::OnDestroy() {
  if (_friendManager) _friendManager->RemoveDelegate(this);
}

void SocialFriendAvatar::RefreshAvatar() {
  // With no friend set there is nothing to load, and the template's image stays.
  if (!_friendInfo) return;
  if (_friendInfo->Picture) return SetAvatar();
  Run(FriendInfo::LoadFriendPicture(_friendInfo, [this] { SetAvatar(); }, AvatarPixels, AvatarPixels));
}

// A blank picture leaves the template's own.
void SocialFriendAvatar::SetAvatar() {
  if (!_friendInfo || !_friendInfo->Picture || !_friendInfo->Picture->texture) return;
  Avatar->SetSprite(_friendInfo->Picture);
}

void SocialFriendAvatar::FriendVendorAdded(VendorType vendor) {
  if (vendor == VendorType::fb) RefreshAvatar();
}

}  // namespace quimbrell
