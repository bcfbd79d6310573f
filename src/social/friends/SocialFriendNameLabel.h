#pragma once

#include "engine/scene/Component.h"
#include "social/friends/FriendManager.h"

namespace quimbrell {

class LocalizedLabelUI;

// A sentence that names a friend as [[FriendName]]: the Facebook name, else the one the friend chose.
class SocialFriendNameLabel : public engine::Component, public IFriendVendorSubscriber {
 public:
  void Fields(engine::Archive& a) override;

  void SetData(FriendPtr record);
  void SetTranslationKey(const std::string& key);
  void UpdateName();
  void FriendVendorAdded(VendorType vendor) override;

 private:
  void OnStart() override;
  void OnDestroy() override;

  engine::Inject<FriendManager> _friendManager;
  engine::Ref<LocalizedLabelUI> Label;
  FriendPtr _friendInfo;
};

}  // namespace quimbrell
