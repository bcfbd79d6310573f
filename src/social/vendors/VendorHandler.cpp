/*
 * Presents the controller's decisions to the player: the loading panel, result popups, the choice
 * between two sets of progress, the first-connect reward and the move to another user id.
 * startLoading sets the vendor that later texts name, so it comes before ShowInfo and reload.
 * ShowInfo closes an attempt by running the given action and then the stored completion.
 */
#include "social/vendors/VendorHandler.h"

#include "app/QuitHelper.h"
#include "app/failures/NoticePopup.h"
#include "app/loading/LoadingPanel.h"
#include "backend/sdk/NimbManager.h"
#include "core/config/GameConfigurationManager.h"
#include "core/popups/ConfirmationPopup.h"
#include "core/popups/InfoPopup.h"
#include "core/popups/PopupManager.h"
#include "data/logs/LogManager.h"
#include "economy/inventory/InventoryManager.h"
#include "engine/Engine.h"
#include "session/MockScoreManager.h"
#include "social/vendors/UserSelectionPopup.h"

namespace quimbrell {
namespace {

constexpr int FacebookRewardReason = 200006;
const std::string Stem = "ui.popup.confirmation.vendor.connection.";

}  // namespace

bool VendorHandler::ReadBoolSetting(const NimbCore::NimbManager& nimbManager, const std::string& key,
                                    bool fallback) {
  // The fallback is used twice: as the text for a key without a setting, and again when the text
  // found cannot be parsed as a boolean.
  return engine::ParseBool(nimbManager.getSettings(key, fallback ? "True" : "False")).value_or(fallback);
}

void VendorHandler::startLoading(VendorType type) {
  vendor = type;
  LoadingPanel::Show();
}

void VendorHandler::endLoading() { LoadingPanel::Hide(); }

// Title and message keys grow from the stem, so a stem ending in "fail" gives "fail.title" and
// "fail.definition". The button's key comes from the constant Stem and is the same for each
// message.
void VendorHandler::Confirm(const std::string& stem, engine::Action<> accept) {
  popupManager->Show<ConfirmationPopup>(
      {.Title = stem + ".title",
       .Message = stem + ".definition",
       .MessageReplacementList = {{"VendorType", "VendorType." + VendorCode(vendor)}},
       .AcceptCallback = std::move(accept),
       .AcceptText = Stem + "button.ok"});
}

void VendorHandler::ShowInfo(ConnectionResult result, engine::Action<> action) {
  // Comes first so that the loading panel does not stay over the popup opened below.
  endLoading();
  switch (result) {
    case ConnectionResult::Fail:
      if (vendor == VendorType::fb) {
        popupManager->Show<ConnectionFailPopup>();
      } else {
        Confirm(Stem + "fail");
      }
      break;
    case ConnectionResult::Banned:
      Confirm(Stem + "banned");
      break;
    case ConnectionResult::CannotCreate:
      Confirm(Stem + "cannotcreate");
      break;
    // Success, Cancel and Same need no message here; they go straight to the callbacks.
    default:
      break;
  }
  // Runs before the completion, which may refresh controls that depend on what the action has
  // changed. The completion goes through CallOnce, so a second ShowInfo does not repeat it.
  if (action) action();
  engine::CallOnce(onComplete);
}

void VendorHandler::giveReward(VendorType type) {
  // Other vendors pay nothing, so the controller can call this for any identity that was added.
  if (type != VendorType::fb) return;
  // The configured amount wins; without one the player gets 1000 coins.
  const int amount = configuration->GetIntConfiguration("FacebookFirstConnectGoldAmount", 1000);
  LogManager::LogAction(FacebookRewardReason);
  inventory->Process(ExchangeData::Of(ScoreType::Coin, amount), FacebookRewardReason);
}

void VendorHandler::reload(const std::string& id) {
  // The identifier changes before any popup opens, so the switch does not depend on the player
  // accepting. The reconnect marks belong to the account being left and are reset with it.
  nimbManager->ChangeNimbUniqueIdentifier(id);
  socialApiManager->ResetReconnectStates();
  const auto replacements = Replacements{{"VendorType", "VendorType." + VendorCode(vendor)}};
  if (ReadBoolSetting(*nimbManager, "IsRestartEnabled", false)) {
    // The restart runs only when the player accepts. With the setting off, the popup below merely
    // informs.
    return Confirm(Stem + "restart", [] { QuitHelper::RestartGame("VendorHandler.reload"); });
  }
  popupManager->Show<InfoPopup>({.Title = Stem + "restart.title",
                                 .Message = Stem + "restart.definition",
                                 .MessageReplacementList = replacements});
}

// Clears the stored score data whichever client is passed, which is why the controller may pass
// null after a merge to the other account.
void VendorHandler::cleanUpClient(ClientPtr) { scoreManager->ClearPlayerPrefData(); }

void VendorHandler::ShowSelectionPopUp(VendorType type, SectionMap local, SectionMap remote,
                                       SelectionPopUpTypes kind, engine::Action<bool> choose,
                                       engine::Action<> cancel) {
  popupManager->Show<UserSelectionPopup>({.vt = type,
                                          .dataLocal = std::move(local),
                                          .dataRemote = std::move(remote),
                                          .type = kind,
                                          .chooseFunction = std::move(choose),
                                          .cancelFunction = std::move(cancel)});
}

}  // namespace quimbrell
