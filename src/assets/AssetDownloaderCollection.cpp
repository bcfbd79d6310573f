/*
 * Answers lookups in the catalogue by bundle name, variant or package name. Bundle lookups read a
 * table that is built from the serialized list after loading, so a later change to that list stays
 * unseen until the table is built again. Packages are searched in their own list directly.
 */
#include "assets/AssetDownloaderCollection.h"

namespace quimbrell {

ENGINE_ASSET(AssetDownloaderCollection);

void AssetDownloaderCollection::Fields(engine::Archive& a) {
  a("AssetPackageDownloaders", AssetPackageDownloaders);
  a("AssetDownloaders", AssetDownloaders);
}

void AssetDownloaderCollection::OnAfterDeserialize() {
  // Emptied first, so that a second run does not list each variant twice.
  variantsByName.clear();
  // The table holds copies, in list order.
  for (const AssetDownloader& record : AssetDownloaders) variantsByName[record.Name].push_back(record);
}

const std::vector<AssetDownloader>* AssetDownloaderCollection::GetAssetDownloaderVariants(
    const std::string& bundleName) const {
  const auto found = variantsByName.find(bundleName);
  return bundleName.empty() || found == variantsByName.end() ? nullptr : &found->second;
}

const AssetDownloader* AssetDownloaderCollection::GetAssetDownloader(const std::string& bundleName,
                                                                     std::string_view variant) const {
  const auto* variants = GetAssetDownloaderVariants(bundleName);
  if (!variants) return nullptr;
  // The first match wins if a variant is listed twice.
  const auto found = std::ranges::find(*variants, variant, &AssetDownloader::Variant);
  return found == variants->end() ? nullptr : &*found;
}

const AssetPackageDownloader* AssetDownloaderCollection::GetAssetDownloaderPackage(
    std::string_view packageName) const {
  const auto found = std::ranges::find(AssetPackageDownloaders, packageName, &AssetPackageDownloader::Name);
  return found == AssetPackageDownloaders.end() ? nullptr : &*found;
}

bool AssetDownloaderCollection::IsDownloaderUpToDate(const AssetVersionInfo& reference) const {
  const AssetDownloader* current = GetAssetDownloader(reference.Name, reference.Variant);
  // A record whose name or variant is not in the catalogue counts as out of date.
  return current && current->Equals(reference);
}

bool AssetDownloaderCollection::DoesAssetDownloaderExists(const std::string& bundleName) const {
  return GetAssetDownloaderVariants(bundleName) != nullptr;
}

void AssetDownloaderCollection::ClearAssetDownloaderList() {
  AssetDownloaders.clear();
  // Goes with the list, or lookups would still answer from the copies. Pointers that were handed
  // out earlier become invalid; the packages stay.
  variantsByName.clear();
}

}  // namespace quimbrell
