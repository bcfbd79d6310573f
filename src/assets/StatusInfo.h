#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Enum.h"

namespace quimbrell {

class AssetBundleManager;

ENGINE_ENUM(AssetBundleManagerState, None, Error, CheckingAssets, DownloadingAssetPackages, UpdatingAssets,
            Ready, OnlyStreaming);

// The bundle manager as others see it, and the signal that it fires. Sizes are in bytes; progress runs from 0
// to 1.
class StatusInfo {
 public:
  explicit StatusInfo(const AssetBundleManager& manager) : _manager(&manager) {}

  float GetTotalProgress() const;  // of the whole start-up
  float GetProgress() const;       // of the current phase, or of the on-demand queue
  float ProgressCheckingAssets() const;
  float ProgressDownloadingAssetPackages() const;
  float ProgressUpdatingAssets() const;
  float GetOnGoingDownloadProgress() const;

  bool IsDownloadQueueRunning() const { return _isQueueRunning; }
  void SetDownloadQueueRunning(bool running);

  AssetBundleManagerState State = AssetBundleManagerState::None;
  std::string DownloaderHash;  // the content version
  int CheckedBundleCount = 0;
  int StreamingUpToDateFileSize = 0;
  int ExpectedDownloadSize = 0;
  // These add up over the whole run, in which a long session passes the largest int.
  std::int64_t WebDownloadedRequestedBundleFileSize = 0;  // web loads begun
  std::int64_t WebDownloadedBundleFileSize = 0;           // web loads ended, well or not
  std::int64_t RealDownloadedFileSize = 0;                // received, over all tries
  std::int64_t RequestedBundleFileSize = 0;
  std::int64_t CompletedBundleFileSize = 0;
  std::int64_t QueueStartedFileSize = 0;
  int DownloadedZipFileSize = 0;
  int CachedZipFile = 0;
  int ActiveDownloadCount = 0;
  std::vector<std::string> DownloadFailedBundleList;

 private:
  float ProgressOfQueue() const;
  float BytesUnderWay() const;

  const AssetBundleManager* _manager;
  bool _isQueueRunning = false;
};

}  // namespace quimbrell
