#pragma once

#include "engine/scene/Component.h"
#include "social/vendors/SocialApi.h"

namespace engine {
class Button;
}
namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class SocialApiManager;
class VendorController;

ENGINE_ENUM(ConnectionStates, Disabled = 0, Connect = 1, Connected = 2, Reconnect = 3);

// The connect control of one sign-in vendor: one of its four buttons shows the vendor's state. Every such
// control refreshes when any of them changes the state.
class VendorConnectionButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  ConnectionStates GetState() const;
  void Refresh(bool startBroadcast = true);

  VendorType vendor = VendorType::fb;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void Connect();
  void Disconnect();
  void Broadcast();

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<SocialApiManager> socialApiManager;
  engine::Inject<VendorController> controller;

  engine::Ref<engine::Button> DisabledButton, ConnectButton, ConnectedButton, ReconnectButton;

  static inline std::vector<engine::Ref<VendorConnectionButton>> refreshables;
  static inline std::vector<engine::Ref<VendorConnectionButton>> excludes;
};

}  // namespace quimbrell
