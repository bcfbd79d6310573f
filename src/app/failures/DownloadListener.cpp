/*
 * Follows the download queue through StatusInfo signals, and tells new failures from old ones by
 * comparing the list of failed bundles before and after a run.
 */
#include "app/failures/DownloadListener.h"

#include "app/failures/DownloadingPopup.h"
#include "app/failures/NoConnectionPopup.h"
#include "assets/StatusInfo.h"
#include "core/popups/PopupManager.h"

namespace quimbrell {

void DownloadListener::Initialize() { signalBus->Subscribe<StatusInfo>(this, &DownloadListener::OnStatus); }

void DownloadListener::OnStatus(const StatusInfo& status) {
  if (!status.IsDownloadQueueRunning()) return OnQueueEnded(status);

  // Copied at the first status of a run only, so a bundle that fails later in that run counts as
  // new.
  if (!failedBeforeQueue) failedBeforeQueue = status.DownloadFailedBundleList;
  if (popupManager->DefaultContainer() && !popupManager->IsOpen<DownloadingPopup>())
    popupManager->Show<DownloadingPopup>();
}

void DownloadListener::OnQueueEnded(const StatusInfo& status) {
  const auto before = std::exchange(failedBeforeQueue, std::nullopt);
  const auto isNew = [&](const std::string& name) { return std::ranges::count(*before, name) == 0; };
  // The test of before must come first, since isNew dereferences it. With {a} before and {a, b}
  // after, b is new.
  if (!before || std::ranges::none_of(status.DownloadFailedBundleList, isNew)) return;

  if (popupManager->IsOpen<DownloadingPopup>()) popupManager->Hide<DownloadingPopup>();
  if (popupManager->DefaultContainer() && !popupManager->IsOpen<NoConnectionPopup>())
    popupManager->Show<NoConnectionPopup>();
}

}  // namespace quimbrell
