#pragma once

#include "engine/scene/Component.h"
#include "social/friends/FriendManager.h"

namespace engine {
class Image;
}

namespace quimbrell {

// A friend's picture. It is downloaded once and kept on the friend; it fills in when the friend's Facebook
// entry arrives later.
class SocialFriendAvatar : public engine::Component, public IFriendVendorSubscriber {
 public:
  void Fields(engine::Archive& a) override;

  void SetData(FriendPtr record) { _friendInfo = std::move(record); }
  const FriendPtr& GetData() const { return _friendInfo; }
  void RefreshAvatar();
  void FriendVendorAdded(VendorType vendor) override;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void SetAvatar();

  engine::Inject<FriendManager> _friendManager;
  engine::Ref<engine::Image> Avatar;
  FriendPtr _friendInfo;
};

}  // namespace quimbrell
