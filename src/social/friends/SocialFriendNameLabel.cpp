/*
 * Fills the FriendName slot of a localized label from a friend record. Setting the record writes
 * the name at once, and an fb vendor added later writes it again, so the Facebook name replaces
 * the chosen one.
 */
#include "social/friends/SocialFriendNameLabel.h"

#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"

namespace quimbrell {

ENGINE_COMPONENT(SocialFriendNameLabel);

void SocialFriendNameLabel::Fields(engine::Archive& a) { a("Label", Label); }

void SocialFriendNameLabel::OnStart() {
  _friendManager->AddDelegate(engine::Ref<IFriendVendorSubscriber>(this, this));
}

void SocialFriendNameLabel::OnDestroy() {
  if (_friendManager) _friendManager->RemoveDelegate(this);
}

void SocialFriendNameLabel::SetData(FriendPtr record) {
  _friendInfo = std::move(record);
  UpdateName();
}

void SocialFriendNameLabel::SetTranslationKey(const std::string& key) { Label->SetLocalizationTextKey(key); }

void SocialFriendNameLabel::UpdateName() {
  if (!_friendInfo) return;
  const auto facebook = _friendInfo->GetFriendSocialData(VendorType::fb);
  std::string name = facebook ? facebook->Name : _friendInfo->CommonData->Name;
  // Only a chosen name falls back to the default.name key when it is empty; a Facebook name is
  // used as it stands.
  if (!facebook && (name.empty() || name == "default.name")) name = "default.name";
  Label->SetReplacementList({"FriendName", name});
}

void SocialFriendNameLabel::FriendVendorAdded(VendorType vendor) {
  if (vendor == VendorType::fb) UpdateName();
}

}  // namespace quimbrell
