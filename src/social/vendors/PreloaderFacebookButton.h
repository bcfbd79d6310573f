#pragma once

#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

namespace quimbrell {

class SocialApiManager;

// The title screen's Facebook control: it shows once the café is ready behind the title, and only while the
// player could connect or reconnect.
class PreloaderFacebookButton : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  bool LoadCompleted = false;  // the preloader sets it when the main scene is ready

 private:
  void OnCreate() override;
  void OnStart() override;
  engine::Routine Follow();
  bool ShouldShow() const;

  engine::InjectOptional<SocialApiManager> socialApiManager;
  // It hides by its group rather than by deactivating, so that it and the vendor control below keep running.
  engine::Ref<engine::CanvasGroup> group;
  // The vendors are set up after the title screen is built, so the control reads its state again at the end.
  engine::Ref<class VendorConnectionButton> VendorButton;
  engine::Ref<engine::Node> ConnectButton;
  engine::Ref<engine::Node> ReconnectButton;
};

}  // namespace quimbrell
