#pragma once

#include "assets/AssetVersionInfo.h"
#include "assets/BundleTable.h"
#include "engine/content/Asset.h"

namespace quimbrell {

// The catalogue of one content version: every bundle and zip package that it offers.
class AssetDownloaderCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override { OnAfterDeserialize(); }
  void OnAfterDeserialize();

  // Bundle names ignore case; variants and package names do not. Each answers null for none.
  const std::vector<AssetDownloader>* GetAssetDownloaderVariants(const std::string& bundleName) const;
  const AssetDownloader* GetAssetDownloader(const std::string& bundleName, std::string_view variant) const;
  const AssetPackageDownloader* GetAssetDownloaderPackage(std::string_view packageName) const;

  bool IsDownloaderUpToDate(const AssetVersionInfo& reference) const;
  bool DoesAssetDownloaderExists(const std::string& bundleName) const;
  void ClearAssetDownloaderList();

  std::vector<AssetPackageDownloader> AssetPackageDownloaders;
  std::vector<AssetDownloader> AssetDownloaders;

 private:
  BundleTable<std::vector<AssetDownloader>> variantsByName;
};

}  // namespace quimbrell
