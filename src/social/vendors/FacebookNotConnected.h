#pragma once

#include "core/popups/BasePopup.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class GameConfigurationManager;
class MockScoreManager;
class SocialApi;
class SocialApiManager;

// Asks players of the middle levels who have not connected Facebook to do so. Its popup comes by itself once
// on a device, and again on a tap.
class FacebookNotConnectedHudButton : public engine::Component {
 public:
  static constexpr const char* FirstKey = "FacebookNotConnectedPopup.First";

  void Fields(engine::Archive& a) override;
  void UpdateState();

 private:
  void OnStart() override;
  void OnDestroy() override;
  engine::Routine WaitForMainScene();

  engine::Inject<SocialApiManager> socialApiManager;
  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<PopupManager> popupManager;
  engine::Inject<MockScoreManager> scoreManager;
  engine::Inject<GameConfigurationManager> configuration;
  engine::Ref<engine::Button> Button;
  SocialApi* _socialApi = nullptr;
};

// Why to connect, with the button that does; it closes by itself once Facebook is connected.
class FacebookNotConnectedPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Inject<SocialApiManager> socialApiManager;
  engine::Ref<engine::Button> CloseButton;
  SocialApi* _socialApi = nullptr;
};

}  // namespace quimbrell
