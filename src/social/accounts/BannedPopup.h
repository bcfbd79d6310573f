#pragma once

#include "core/popups/BasePopup.h"
#include "engine/injection/Container.h"

namespace NimbCore {
class NimbManager;
}

namespace quimbrell {

class LocalizedLabelUI;

// The backend has refused the account. Every way out of this popup quits the game.
class BannedPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnEscapePressed() override { Quit(); }
  void OnOutsideClick() override { Quit(); }
  void Quit();

 private:
  void OnStart() override;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Ref<LocalizedLabelUI> PlayerId;
  engine::Ref<engine::Button> ExitButton;
};

// Marks the local player as banned when the backend says so, and shows the popup.
class LocalUserBannedHandler : public engine::Component, public engine::IDisposable {
 public:
  void OnUserBanned();
  void Dispose() override;

 private:
  void OnStart() override;

  engine::Inject<NimbCore::NimbManager> nimbManager;
  engine::Inject<PopupManager> popupManager;
};

}  // namespace quimbrell
