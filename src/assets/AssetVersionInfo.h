#pragma once

#include "core/utils/Requirement.h"
#include "engine/content/BundleCache.h"
#include "engine/records/Archive.h"

namespace quimbrell {

// One version of one bundle or package file.
struct AssetVersionInfo {
  void Fields(engine::Archive& a);

  engine::Hash128 Hash128() const { return engine::Hash128::Parse(Hash); }
  engine::BundleVersion CacheInfo() const { return {Name, Hash128()}; }
  bool Equals(const AssetVersionInfo& other) const;
  // The records come from the server, and both names become parts of local paths.
  bool HasSafeNames() const { return engine::IsPlainFileName(Name) && engine::IsPlainFileName(FileName); }

  std::string Name;
  std::string Variant;
  std::string Hash;
  std::string FileName;
  int FileSize = 0;
  std::uint32_t Crc = 0;
};

struct AssetInfo : AssetVersionInfo {
  void Fields(engine::Archive& a);

  quimbrell::Requirement Requirement;          // the step of the game that needs it
  quimbrell::Requirement PrefetchRequirement;  // while this holds, start-up fetches it
};

// One variant of one bundle.
struct AssetDownloader : AssetInfo {};

// A bundle that holds an AssetDownloaderCollection.
struct MainAssetDownloader : AssetDownloader {};

// A zip file of bundles.
struct AssetPackageDownloader : AssetInfo {
  void Fields(engine::Archive& a);

  const AssetVersionInfo* GetAssetInfo(std::string_view bundleName) const;

  std::vector<AssetVersionInfo> PackageContents;
};

}  // namespace quimbrell
