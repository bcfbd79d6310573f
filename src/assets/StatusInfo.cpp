/*
 * Turns the manager's byte counters and running transfers into progress fractions. State picks the
 * formula for the current phase, and the total fits that figure into the phase's share of the
 * start-up. The manager's collections are read afresh at each call, so the manager must outlive
 * this object.
 */
#include "assets/StatusInfo.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetDownloaderCollection.h"
#include "assets/AssetPackageCacher.h"
#include "engine/content/BundleRequest.h"

namespace quimbrell {

using enum AssetBundleManagerState;

float StatusInfo::GetTotalProgress() const {
  switch (State) {
    case CheckingAssets:
      return 0.2f * GetProgress();
    case DownloadingAssetPackages:
      // Each phase begins where the one before ends: half-done packages give 0.2 + 0.3 * 0.5 =
      // 0.35.
      return 0.2f + 0.3f * GetProgress();
    case UpdatingAssets:
      return 0.5f + 0.5f * GetProgress();
    case Ready:
    case OnlyStreaming:
      return 1;
    default:
      return 0;
  }
}

float StatusInfo::GetProgress() const {
  switch (State) {
    case CheckingAssets:
      return ProgressCheckingAssets();
    case DownloadingAssetPackages:
      return ProgressDownloadingAssetPackages();
    case UpdatingAssets:
      return ProgressUpdatingAssets();
    case Ready:
      // Only this figure follows the on-demand queue; the total stays at 1.
      return _isQueueRunning ? ProgressOfQueue() : 1;
    case OnlyStreaming:
      return 1;
    default:
      return 0;
  }
}

float StatusInfo::ProgressCheckingAssets() const {
  const auto& collection = _manager->_assetDownloaderCollection;
  // Also keeps the division below from a zero count.
  if (!collection || collection->AssetDownloaders.empty()) return 0;
  return static_cast<float>(CheckedBundleCount) / collection->AssetDownloaders.size();
}

float StatusInfo::ProgressDownloadingAssetPackages() const {
  if (_manager->_packageDownloadQueue.empty()) return 1;
  float sum = 0;
  for (const auto& cacher : _manager->_packageCachers) sum += cacher->GetProgress();
  // Divided by the queue's size, not the number of cachers: a sum of 1 over four queued packages
  // gives 0.25.
  return sum / _manager->_packageDownloadQueue.size();
}

float StatusInfo::ProgressUpdatingAssets() const {
  if (ExpectedDownloadSize < 1) return 1;
  // Bytes under way count half until their load ends: with 100 expected, 40 ended and 20 under
  // way, it is (10 + 40) / 100 = 0.5.
  return (BytesUnderWay() * 0.5f + WebDownloadedBundleFileSize) / ExpectedDownloadSize;
}

float StatusInfo::GetOnGoingDownloadProgress() const {
  if (_manager->_activeRequests.empty()) return 0;
  float sum = 0;
  for (const auto& request : _manager->_activeRequests) sum += request->Progress();
  return sum / _manager->_activeRequests.size();
}

void StatusInfo::SetDownloadQueueRunning(bool running) {
  _isQueueRunning = running;
  // Takes the baseline for ProgressOfQueue, so sizes requested before this call are left out of
  // the span.
  if (running) QueueStartedFileSize = RequestedBundleFileSize;
}

float StatusInfo::ProgressOfQueue() const {
  const std::int64_t span = RequestedBundleFileSize - QueueStartedFileSize;
  // From a baseline of 1000, with 1400 requested, 1100 completed and 100 under way, it is (100 +
  // 100) / 400 = 0.5.
  return span == 0 ? 0
                   : (BytesUnderWay() + static_cast<float>(CompletedBundleFileSize - QueueStartedFileSize)) /
                         static_cast<float>(span);
}

// An estimate: the plain average of the active requests, whatever their sizes, is applied to all
// bytes begun but not ended.
float StatusInfo::BytesUnderWay() const {
  return GetOnGoingDownloadProgress() *
         static_cast<float>(WebDownloadedRequestedBundleFileSize - WebDownloadedBundleFileSize);
}

}  // namespace quimbrell
