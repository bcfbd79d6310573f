/*
 * Shows level and coins of both saves, lets the player pick one and hands the choice to whoever
 * asked. A local choice ends there. A cloud choice also stops cloud sync, drops the stored user id
 * and leads on to a restart prompt.
 */
#include "app/saving/DataSelectionPopup.h"

#include "app/failures/RestartPrompt.h"
#include "app/saving/SaveComparison.h"
#include "backend/sdk/NimbManager.h"
#include "data/logs/LogConstants.h"
#include "data/logs/LogManager.h"
#include "data/sections/PlayerSections.h"
#include "data/store/DataManager.h"
#include "economy/ExchangeData.h"
#include "engine/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

namespace {

// A missing section, or an inventory without coins, shows as 0. Scores are keyed by the enum's
// number written as text, so renumbering ScoreType would make this look up another entry.
void Summarise(const SectionMap& save, engine::Label& level, engine::Label& coins) {
  const auto* common = FindSection<NimbCommonData>(save);
  level.SetText(std::to_string(common ? common->Level : 0));

  const auto* inventory = FindSection<NimbInventoryData>(save);
  const std::string key = std::to_string(static_cast<int>(ScoreType::Coin));
  coins.SetText(std::to_string(inventory && inventory->Score.contains(key) ? inventory->Score.at(key) : 0));
}

}  // namespace

ENGINE_COMPONENT(DataSelectionPopup);

void DataSelectionPopup::Fields(engine::Archive& a) {
  a("ChooseButton", ChooseButton);
  a("LocalToggle", LocalToggle);
  a("RemoteToggle", RemoteToggle);
  a("LocalLevel", LocalLevel);
  a("RemoteLevel", RemoteLevel);
  a("LocalCoin", LocalCoin);
  a("RemoteCoin", RemoteCoin);
}

void DataSelectionPopup::OnStart() {
  Summarise(Request().dataLocal, *LocalLevel, *LocalCoin);
  Summarise(Request().dataRemote, *RemoteLevel, *RemoteCoin);

  const auto* cloud = FindSection<NimbCommonData>(Request().dataRemote);
  // A cloud save without a common section or a device id counts as not different. The flag is only
  // used in the logs.
  _isDifferentDevice =
      cloud && !cloud->LastDevice.empty() && cloud->LastDevice != NimbCore::NimbManager::GetUserDeviceID();
  LogManager::LogAction(LogConstants::DATA_SELECTION_POPUP_OPEN, _isDifferentDevice);

  const auto refresh = [this] { ChooseButton->SetInteractable(LocalToggle->IsOn() || RemoteToggle->IsOn()); };
  for (const auto& toggle : {LocalToggle, RemoteToggle}) toggle->onValueChanged.Subscribe(this, refresh);
  // The subscriptions cover later changes only, so the button's first state has to be set by hand.
  refresh();
  OnTap(ChooseButton, &DataSelectionPopup::Choose);
}

void DataSelectionPopup::Choose() {
  // The button works only while a toggle is on, so local being off means the cloud save was
  // picked.
  const bool isLocal = LocalToggle->IsOn();
  // The asker gets the answer before the popup closes and before any restart prompt appears.
  engine::CallOnce(Request().chooseFunction, isLocal);
  LogManager::LogAction(
      isLocal ? LogConstants::DATA_SELECTION_POPUP_LOCAL : LogConstants::DATA_SELECTION_POPUP_CLOUD,
      _isDifferentDevice);
  Close();
  if (!isLocal) TakeCloudSave();
}

void DataSelectionPopup::TakeCloudSave() {
  // Sync is stopped and the id removed before the prompt goes up, so neither depends on what the
  // player does with it.
  dataManager->ForceDisableCloudSync = true;
  engine::Preferences::DeleteKey("NimbAppUserID");
  RestartPrompt{.title = "ui.popup.confirmation.vendor.connection.restart.title",
                .message = "ui.popup.confirmation.vendor.connection.restart.definition",
                .acceptText = "ui.popup.confirmation.vendor.connection.button.ok",
                .source = "DataSelectionPopup.RemoteChoose"}
      .Show(*popupManager, *nimbManager);
}

}  // namespace quimbrell
