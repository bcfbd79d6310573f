#pragma once

#include "assets/AssetVersionInfo.h"
#include "assets/IProgress.h"
#include "engine/routines/Routine.h"

namespace engine {
class HttpCall;
}  // namespace engine

namespace quimbrell {

class AssetBundleManager;

// Fetches one zip package and hands its bundles to the cache. Whatever goes wrong, it ends completed; the
// bundles that it did not deliver are then fetched singly. It belongs to the manager, which runs its routine.
class AssetPackageCacher : public IProgress {
 public:
  AssetPackageCacher(AssetPackageDownloader package, AssetBundleManager& manager)
      : package(std::move(package)), manager(manager) {}

  engine::Routine DownloadAndCachePackage();

  bool IsCompleted() const { return isCompleted; }
  bool IsDownloadCompleted() const { return isDownloadCompleted; }
  bool IsBusy() const override { return !isCompleted; }
  std::string GetError() const override { return error; }
  float GetProgress() const override;

 private:
  engine::Routine ExtractAll(std::string bytes);
  // The record of the bundle that the entry holds, when the package may deliver it; null, and logged if
  // asked, for one of another version or for a folder.
  const AssetVersionInfo* Listed(const std::string& entry, bool isLogged) const;
  void Cache(const AssetVersionInfo& record, std::shared_ptr<const std::string> bytes);
  void ReportError(std::string reason);

  AssetPackageDownloader package;
  AssetBundleManager& manager;
  engine::Lifetime lifetime;
  std::shared_ptr<engine::HttpCall> request;
  std::string error;
  int openFileCount = 0;       // handed to the cache and not yet back
  int extractedFileCount = 0;  // back, cached or not
  bool isCompleted = false;
  bool isDownloadCompleted = false;
};

}  // namespace quimbrell
