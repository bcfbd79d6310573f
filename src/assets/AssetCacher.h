#pragma once

#include "assets/AssetVersionInfo.h"
#include "assets/IProgress.h"
#include "engine/content/BundleRequest.h"

namespace quimbrell {

// Fetches a single bundle into the cache, apart from the manager. It must outlive its routine.
class AssetCacher : public IProgress {
 public:
  AssetCacher(AssetInfo record, std::string address, int retryLimit)
      : record(std::move(record)), address(std::move(address)), retryLimit(retryLimit) {}

  engine::Routine DownloadAndCache();

  bool IsBusy() const override { return isBusy; }
  std::string GetError() const override { return error; }
  float GetProgress() const override { return !isBusy ? 1 : request ? request->Progress() : 0; }
  std::shared_ptr<engine::Bundle> GetAssetBundle() const { return request ? request->Result() : nullptr; }

 private:
  AssetInfo record;
  std::string address;
  int retryLimit;
  int retryCount = 0;
  bool isBusy = false;
  std::string error;
  std::optional<engine::BundleRequest> request;
};

}  // namespace quimbrell
