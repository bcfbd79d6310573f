#pragma once

#include "core/popups/BasePopup.h"

namespace quimbrell {

class AdsManager;

// The consent that the first run asks for. Refusing ends the game.
class PrivacyPopup : public BasePopup {
 public:
  static bool IsAccepted();

  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override {}

 private:
  void OnStart() override;
  void Accept();

  engine::Inject<AdsManager> adsManager;

  engine::Ref<engine::Button> AcceptButton;
  engine::Ref<engine::Button> RefuseButton;
  engine::Ref<engine::Button> PrivacyButton;
  engine::Ref<engine::Button> TermsButton;
};

}  // namespace quimbrell
