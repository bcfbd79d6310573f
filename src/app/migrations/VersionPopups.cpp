/*
 * Connects the buttons of both version popups to the store link; only the reminder also logs its
 * opening and the tap, and can be closed.
 */
#include "app/migrations/VersionPopups.h"

#include "backend/sdk/device/StoreHelper.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"

namespace quimbrell {

using NimbCore::StoreHelper;

ENGINE_COMPONENT(VersionUpdatePopup);
ENGINE_COMPONENT(VersionReminderPopup);

void VersionUpdatePopup::Fields(engine::Archive& a) { a("UpdateButton", UpdateButton); }

void VersionUpdatePopup::OnStart() {
  UpdateButton->onClick.Subscribe(this, [this] { StoreHelper::OpenStoreLink(*nimbManager); });
}

void VersionReminderPopup::Fields(engine::Archive& a) {
  a("UpdateButton", UpdateButton);
  a("CloseButton", CloseButton);
}

void VersionReminderPopup::OnStart() {
  LogManager::LogAction(LogConstants::UPDATE_POPUP_OPEN);
  OnTap(CloseButton, &VersionReminderPopup::Close);
  // The tap is logged before the store link is opened, as that can send the app to the background.
  // The handler itself does not call Close.
  OnTap(UpdateButton, [this] {
    LogManager::LogAction(LogConstants::UPDATE_POPUP_FORWARDED_STORE);
    StoreHelper::OpenStoreLink(*nimbManager);
  });
}

}  // namespace quimbrell
