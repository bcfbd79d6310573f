#pragma once

#include "core/popups/BasePopup.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class GameConfigurationManager;
class SocialApiManager;

// Invites a long-playing player to test the game's next versions, by e-mail.
class BecomeTesterPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void ApplyTester();
  // The letter's address, subject and body, as the system's mail program takes them.
  static std::string MailAddress(const std::string& to, const std::string& playerId,
                                 const std::string& facebookId);

 private:
  void OnStart() override;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<SocialApiManager> _socialApiManager;
  engine::Inject<GameConfigurationManager> configuration;

  engine::Ref<engine::Button> CloseButton;
  engine::Ref<engine::Button> ApplyButton;
};

}  // namespace quimbrell
