/*
 * Sets itself up in OnStart from the error text and staff flag, which must have been handed over
 * by then. Both sync switches are set at that point, and the staff's close button is what clears
 * them again.
 */
#include "app/failures/ExceptionPopup.h"

#include "app/QuitHelper.h"
#include "assets/AssetBundleManager.h"
#include "backend/sdk/NimbManager.h"
#include "data/store/DataManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

namespace {

void Quit() { QuitHelper::QuitGame("ExceptionPopup"); }

}  // namespace

ENGINE_COMPONENT(ExceptionPopup);

void ExceptionPopup::Fields(engine::Archive& a) {
  a("QuitButton", QuitButton);
  a("CloseButton", CloseButton);
  a("ShowDetailButton", ShowDetailButton);
  a("DetailCloseButton", DetailCloseButton);
  a("GameInfoText", GameInfoText);
  a("DetailContainer", DetailContainer);
  a("DetailText", DetailText);
}

void ExceptionPopup::SetError(std::string error, std::string stackTrace) {
  _errorMessage = std::move(error);
  _stackTrace = std::move(stackTrace);
}

void ExceptionPopup::OnAwake() {
  node->KeepAcrossScenes();
  // Registered on awakening rather than at the start, so that IsFired holds before OnStart has
  // run.
  shown = this;
}

void ExceptionPopup::OnStart() {
  SetSavingDisabled(true);
  GameInfoText->SetText(GameInfo());
  ShowDetailButton->node->SetActive(_isStaff);
  QuitButton->node->SetActive(_isStaff);
  // Those who are not staff see neither the details nor the quit button, so their close button is
  // bound to quitting instead.
  if (_isStaff) return OfferStaffTools();
  CloseButton->onClick.Subscribe(this, Quit);
}

void ExceptionPopup::OfferStaffTools() {
  DetailText->SetText(_errorMessage + "\n=================\n" + _stackTrace);
  ShowDetailButton->onClick.Subscribe(this, [this] { DetailContainer->SetActive(true); });
  DetailCloseButton->onClick.Subscribe(this, [this] { DetailContainer->SetActive(false); });
  QuitButton->onClick.Subscribe(this, Quit);
  CloseButton->onClick.Subscribe(this, [this] {
    SetSavingDisabled(false);
    node->DestroyNow();
  });
}

void ExceptionPopup::SetSavingDisabled(bool disabled) {
  // The manager is optional; without one there are no switches to set.
  if (_dataManager) _dataManager->ForceDisableLocalSync = _dataManager->ForceDisableCloudSync = disabled;
}

std::string ExceptionPopup::GameInfo() const {
  // The precision cuts the hash to eight characters at most: user 42, version 1.0 and hash
  // abcdef012345 give "42 1.0-abcdef01". A manager that is absent leaves its part empty.
  return fmt::format("{} {}-{:.8}", _nimbManager ? _nimbManager->GetNimbAppUID() : "",
                     engine::Application::Version(),
                     _assetBundleManager ? _assetBundleManager->Status.DownloaderHash : "");
}

}  // namespace quimbrell
