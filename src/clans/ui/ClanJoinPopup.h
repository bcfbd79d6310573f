#pragma once

#include "core/popups/BasePopup.h"

namespace NimbCore {
class ConnectionManager;
}

namespace engine {
class SignalBus;
}

namespace quimbrell {

class ClanButton;
class DataManager;
class TutorialManager;

// Clubs' introduction. It makes sure the player has a name, then gives way to the enter popup; closed, it
// has the HUD's button point at itself.
class ClanJoinPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;
  void OnEscapePressed() override;

  engine::Ref<engine::Button> JoinButton;
  engine::Ref<engine::Button> CloseButton;

 private:
  void OnStart() override;
  void OnPopupDestroyed() override;
  void Join();
  void Enter();
  void WantArrow();

  engine::Inject<engine::SignalBus> signalBus;
  engine::Inject<DataManager> dataManager;
  engine::Inject<NimbCore::ConnectionManager> connectionManager;
  engine::Inject<TutorialManager> tutorialManager;
  bool _showArrow = false;
};

}  // namespace quimbrell
