/*
 * Mirrors the state of the download queue in a label, a bar and the OK button, first from the
 * manager's current status and then from each signal.
 */
#include "app/failures/DownloadingPopup.h"

#include "assets/AssetBundleManager.h"
#include "core/localization/LocalizedLabelUI.h"
#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"

namespace quimbrell {

ENGINE_COMPONENT(DownloadingPopup);

void DownloadingPopup::Fields(engine::Archive& a) {
  NoticePopup::Fields(a);
  a("InfoText", InfoText);
  a("Bar", Bar);
}

void DownloadingPopup::OnStart() {
  NoticePopup::OnStart();
  Apply(assetBundleManager->Status);
  signalBus->Subscribe<StatusInfo>(this, &DownloadingPopup::Apply);
}

void DownloadingPopup::Apply(const StatusInfo& status) {
  if (IsClosing()) return;

  _isDownloading = status.IsDownloadQueueRunning();
  const float progress = _isDownloading ? status.GetProgress() : 1;
  // The percentage is rounded up, so 0.421 reads as 43. It can reach 100 while the queue still
  // runs, but the button stays locked until the queue has ended.
  InfoText->SetLocalizationTextKey(
      _isDownloading ? "ui.popup.downloading.progress" : "ui.popup.downloading.complete",
      {"Percentage", static_cast<int>(std::ceil(progress * 100))});
  Bar->SetValue(progress);
  OkButton->SetInteractable(!_isDownloading);
}

void DownloadingPopup::OnOutsideClick() {
  if (!_isDownloading) Close();
}

}  // namespace quimbrell
