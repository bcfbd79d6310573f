#pragma once

#include "engine/records/Archive.h"

namespace quimbrell {

struct AssetBundleManagerSettings {
  void Fields(engine::Archive& a) {
    a("MaxConcurrentDownload", MaxConcurrentDownload);
    a("MaxConcurrentZipDownload", MaxConcurrentZipDownload);
    a("BundleRetryLimit", BundleRetryLimit);
    a("Url", Url);
    a("StreamingFolder", StreamingFolder);
    a("BypassDownloaderHash", BypassDownloaderHash);
    a("UseOnlyStreamingAsset", UseOnlyStreamingAsset);
    a("DefaultVariant", DefaultVariant);
    a("ActiveVariants", ActiveVariants);
    a("DownloadWarningLimit", DownloadWarningLimit);
    a("IsStrictMode", IsStrictMode);
    a("ClearCacheVersionLimit", ClearCacheVersionLimit);
  }

  int MaxConcurrentDownload = 10;
  int MaxConcurrentZipDownload = 1;
  int BundleRetryLimit = 3;
  std::string Url;                    // of the content server, ending in a slash
  std::string StreamingFolder;        // inside the program's streaming folder; empty, or ending in a slash
  bool BypassDownloaderHash = false;  // the server's manifest names the content version, not the app settings
  bool UseOnlyStreamingAsset = false;
  std::string DefaultVariant = "standard";
  std::vector<std::string> ActiveVariants = {"standard"};
  int DownloadWarningLimit = -1;  // in bytes; below 0 nothing is confirmed
  bool IsStrictMode = true;       // a failed start-up download stops the start
  std::string ClearCacheVersionLimit;
};

}  // namespace quimbrell
