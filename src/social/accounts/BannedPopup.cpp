/*
 * Answers the backend's ban notice: LocalUserBannedHandler hears it, passes the ban to NimbManager
 * and opens BannedPopup, which shows the player's id and offers only a way out of the game.
 */
#include "social/accounts/BannedPopup.h"

#include "app/QuitHelper.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/transport/ServerStatusHandler.h"
#include "core/localization/LocalizedLabelUI.h"
#include "core/popups/PopupManager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(BannedPopup);
ENGINE_COMPONENT(LocalUserBannedHandler);

void BannedPopup::Fields(engine::Archive& a) {
  a("PlayerId", PlayerId);
  a("ExitButton", ExitButton);
}

void BannedPopup::OnStart() {
  OnTap(ExitButton, &BannedPopup::Quit);
  // A player without an id gets an empty text here.
  PlayerId->SetReplacementList({"PlayerId", nimbManager->GetLocalAPPUID().value_or("")});
}

void BannedPopup::Quit() { QuitHelper::QuitGame("BannedPopup"); }

void LocalUserBannedHandler::OnStart() {
  NimbCore::ServerStatusHandler::onBannedUser.Subscribe(this, &LocalUserBannedHandler::OnUserBanned);
}

// The event does not belong to this component, so the subscription must be ended with it.
void LocalUserBannedHandler::Dispose() { NimbCore::ServerStatusHandler::onBannedUser.Unsubscribe(this); }

void LocalUserBannedHandler::OnUserBanned() {
  nimbManager->BanLocalUser();
  popupManager->Show<BannedPopup>();
}

}  // namespace quimbrell
