/*
 * Lists the stored fields of the version records and finds a bundle inside a package. Each derived
 * record hands the archive to its base first and then adds its own fields, so a package is itself
 * stored as a versioned file.
 */
#include "assets/AssetVersionInfo.h"

namespace quimbrell {

void AssetVersionInfo::Fields(engine::Archive& a) {
  a("Name", Name);
  a("Variant", Variant);
  a("Hash", Hash);
  a("FileName", FileName);
  a("FileSize", FileSize);
  a("Crc", Crc);
}

// The hashes are compared as parsed values, not as text.
bool AssetVersionInfo::Equals(const AssetVersionInfo& other) const {
  return Name == other.Name && Variant == other.Variant && Hash128() == other.Hash128() &&
         FileName == other.FileName && FileSize == other.FileSize && Crc == other.Crc;
}

void AssetInfo::Fields(engine::Archive& a) {
  AssetVersionInfo::Fields(a);
  a("Requirement", Requirement);
  a("PrefetchRequirement", PrefetchRequirement);
}

void AssetPackageDownloader::Fields(engine::Archive& a) {
  AssetInfo::Fields(a);
  a("PackageContents", PackageContents);
}

// Compares names exactly, case included; the first of any duplicates wins. The pointer leads into
// PackageContents, so changing that vector can invalidate it.
const AssetVersionInfo* AssetPackageDownloader::GetAssetInfo(std::string_view bundleName) const {
  const auto found = std::ranges::find(PackageContents, bundleName, &AssetVersionInfo::Name);
  return found == PackageContents.end() ? nullptr : &*found;
}

}  // namespace quimbrell
