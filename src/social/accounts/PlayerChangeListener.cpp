/*
 * Deletes two saved preferences when the signal bus reports a changed player or an app user id
 * conflict. Initialize and Dispose must name the same signals, or a subscription would be left
 * behind.
 */
#include "social/accounts/PlayerChangeListener.h"

#include "backend/sdk/NimbManager.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"

namespace quimbrell {

void PlayerChangeListener::Initialize() {
  signalBus->Subscribe<NimbCore::PlayerChangedSignal>(this, &PlayerChangeListener::OnPlayerChanged);
  signalBus->Subscribe<NimbCore::AppUserIdConflictSignal>(this, &PlayerChangeListener::OnPlayerChanged);
}

void PlayerChangeListener::Dispose() {
  signalBus->Unsubscribe<NimbCore::PlayerChangedSignal>(this);
  signalBus->Unsubscribe<NimbCore::AppUserIdConflictSignal>(this);
}

void PlayerChangeListener::OnPlayerChanged() {
  engine::Preferences::DeleteKey("BankPopup.Opened");
  engine::Preferences::DeleteKey("LEVEL_COMMIT");
  // Saved once, after both keys are gone.
  engine::Preferences::Save();
}

}  // namespace quimbrell
