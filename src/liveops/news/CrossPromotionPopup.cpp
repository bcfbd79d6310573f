/*
 * Wires two play buttons, each of which logs its press and then opens the link for the current
 * platform, taken from the popup's serialized fields.
 */
#include "liveops/news/CrossPromotionPopup.h"

#include "backend/sdk/NimbConfig.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "engine/ui/Button.h"
#include "host/Device.h"
#include "host/Launcher.h"

namespace quimbrell {

ENGINE_COMPONENT(CrossPromotionPopup);

namespace {

// An API level of 0 counts as not Android and leads to the iOS links.
bool IsAndroid() { return host::Device::Get().Facts().apiLevel > 0; }

}  // namespace

void CrossPromotionPopup::Fields(engine::Archive& a) {
  a("SimmerquestPlayButton", SimmerquestPlayButton);
  a("OventidePlayButton", OventidePlayButton);
  a("CloseButton", CloseButton);
  a("OventideIos", OventideIos);
  a("OventideAndroid", OventideAndroid);
  a("SimmerquestIos", SimmerquestIos);
  a("SimmerquestAndroid", SimmerquestAndroid);
}

void CrossPromotionPopup::OnStart() {
  OnTap(CloseButton, [this] { OnOutsideClick(); });
  OnTap(SimmerquestPlayButton, [this] {
    // Logged before the link opens, as that can take the player out of the game.
    LogManager::LogAction(LogConstants::SETTINGS_MOREGAMES_LEFTGAME, 0);
    Open(IsAndroid() ? SimmerquestAndroid : SimmerquestIos);
  });
  OnTap(OventidePlayButton, [this] {
    LogManager::LogAction(LogConstants::SETTINGS_MOREGAMES_RIGHTGAME, 0);
    Open(IsAndroid() ? OventideAndroid : OventideIos);
  });
}

void CrossPromotionPopup::Open(const std::string& link) {
  // "/more" becomes the backend address followed by "/more"; other links are opened unchanged.
  host::Launcher::Get().OpenUrl(link.starts_with('/') ? NimbCore::NimbConfig::backendAddress + link : link);
}

}  // namespace quimbrell
