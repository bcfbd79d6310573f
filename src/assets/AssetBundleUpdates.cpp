#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleManagerSettings.h"
#include "assets/AssetDownloaderCollection.h"
#include "assets/AssetPackageCacher.h"
#include "assets/TimerConstants.h"
#include "core/utils/TimerHelper.h"
#include "engine/content/BundleCache.h"
#include "engine/storage/File.h"

namespace quimbrell {
namespace {

using namespace TimerConstants;
using engine::Routine;

constexpr const char* UpdateKey = "update";
// A package is fetched whole when more than this many, or more than this share, of its bundles are missing.
constexpr int MostSingleDownloads = 10;
constexpr double MostSingleShare = 0.9;
// How long what was read ahead of the cache waits for the loads that the start makes of it.
constexpr double ReadAheadKept = 30;

}  // namespace

bool AssetBundleManager::IsRequiredBundlesCached(const Requirement& requirement,
                                                 std::vector<std::string>& missingBundles) const {
  missingBundles.clear();
  for (const auto& [name, record] : _activeDownloaderVariants) {
    const bool isRequired =
        record.Requirement.IsSameType(requirement) && record.Requirement.Value <= requirement.Value;
    if (isRequired && !IsBundleCached(name)) missingBundles.push_back(name);
  }
  return missingBundles.empty();
}

bool AssetBundleManager::IsCompatibleBundle(const AssetVersionInfo& record) const {
  return _assetDownloaderCollection->IsDownloaderUpToDate(record);
}

bool AssetBundleManager::IsCachedAtVersion(const AssetVersionInfo& record) const {
  const auto cached = _cachedDownloaderDict.find(record.Name);
  return cached != _cachedDownloaderDict.end() && cached->second.Equals(record);
}

bool AssetBundleManager::IsMaxConcurrentDownloadReached() const {
  return Status.ActiveDownloadCount >= _settings->MaxConcurrentDownload;
}

void AssetBundleManager::CacheBundleFromZipFile(const AssetVersionInfo& record, engine::Action<> success,
                                                engine::Action<> error) {
  Run(DownloadOrLoadAssetBundle(GetAssetBundleFilePath(record, false), record, [=, this](auto bundle) {
    if (bundle) _downloadQueue.erase(record.Name);
    if (const auto& action = bundle ? success : error) action();
    // After its write, so that no frame waits for that.
    if (record.HasSafeNames()) engine::File::DeleteInBackground(GetAssetBundleFilePath(record, true));
  }));
}

void AssetBundleManager::CheckUpdates() {
  ChangeDownloadState(State::CheckingAssets);
  TimerHelper::StartTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_CHECK_ASSET_UPDATES);
  CheckBundles();
  CheckPackages();
  TimerHelper::EndTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_CHECK_ASSET_UPDATES);
}

void AssetBundleManager::CheckBundles() {
  for (const AssetDownloader& record : _assetDownloaderCollection->AssetDownloaders) {
    ++Status.CheckedBundleCount;
    if (!IsActiveVariant(record)) continue;
    _activeDownloaderVariants[record.Name] = record;
    if (engine::BundleCache::Contains(record.CacheInfo())) {
      _cachedDownloaderDict[record.Name] = record;
      continue;
    }
    if (!HasNetwork() || !_requirementController->CheckRequirement(record.PrefetchRequirement)) continue;

    _prefetchBundleList.push_back(record.Name);
    const bool isShipped = IsStreamingHaveBundle(record);
    (isShipped ? _streamingCacheQueue : _downloadQueue)[record.Name] = record;
    (isShipped ? Status.StreamingUpToDateFileSize : Status.ExpectedDownloadSize) += record.FileSize;
  }
}

// A package's bundles are those that the start asks for first: those of one that is not fetched are read
// ahead of the cache, so that their loads need not read them in their frames.
void AssetBundleManager::CheckPackages() {
  std::vector<engine::ListedBundle> cached;
  for (const AssetPackageDownloader& package : _assetDownloaderCollection->AssetPackageDownloaders) {
    if (!_requirementController->CheckRequirement(package.Requirement)) continue;
    const auto missing =
        std::ranges::count_if(package.PackageContents, [this](const AssetVersionInfo& record) {
          return IsCompatibleBundle(record) && !IsCachedAtVersion(record);
        });
    if (missing > MostSingleDownloads || missing > MostSingleShare * package.PackageContents.size()) {
      _packageDownloadQueue.push_back(package);
      continue;
    }
    for (const AssetVersionInfo& packed : package.PackageContents) {
      const auto record = _cachedDownloaderDict.find(packed.Name);
      if (record != _cachedDownloaderDict.end() && record->second.Equals(packed))
        cached.push_back({record->second.CacheInfo(), record->second.Crc, record->second.FileSize});
    }
  }
  ReadAhead(std::move(cached));
}

// What no load took is forgotten a while later, unless more was asked ahead since.
void AssetBundleManager::ReadAhead(std::vector<engine::ListedBundle> bundles) {
  if (bundles.empty()) return;
  engine::BundleCache::ReadAhead(std::move(bundles));
  Run(ForgetReadAheadLater(++_readAheadAsked));
}

Routine AssetBundleManager::ForgetReadAheadLater(int asked) {
  co_await engine::Seconds(ReadAheadKept);
  if (asked == _readAheadAsked) engine::BundleCache::ForgetReadAhead();
}

bool AssetBundleManager::ShouldGiveDownloadWarningBySize(int estimatedBytes) const {
  return _settings->DownloadWarningLimit >= 0 && estimatedBytes > _settings->DownloadWarningLimit;
}

bool AssetBundleManager::IsMaxConcurrentZipDownloadReached() const {
  return std::ranges::count_if(_packageCachers, &AssetPackageCacher::IsBusy) >=
         _settings->MaxConcurrentZipDownload;
}

Routine AssetBundleManager::DownloadAssetPackages() {
  ChangeDownloadState(State::DownloadingAssetPackages);
  if (_packageDownloadQueue.empty()) co_return;
  TimerHelper::StartTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_ZIP_DOWNLOAD);
  // Those that no package brings come meanwhile, rather than a round trip after the packages.
  _fetchingBesidePackages = Run(FetchBundles(TakeBundlesOutsidePackages()));
  std::vector<engine::RoutineHandle> caching;
  for (const AssetPackageDownloader& package : _packageDownloadQueue) {
    co_await engine::While([this] { return IsMaxConcurrentZipDownloadReached(); });
    _packageCachers.push_back(std::make_shared<AssetPackageCacher>(package, *this));
    caching.push_back(Run(_packageCachers.back()->DownloadAndCachePackage()));
  }
  // Awaited, the packages let this go on in the frame in which the last is cached, rather than in the next.
  for (const engine::RoutineHandle& cacher : caching) co_await cacher;
  co_await engine::Until(
      [this] { return std::ranges::all_of(_packageCachers, &AssetPackageCacher::IsCompleted); });
  TimerHelper::EndTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_ZIP_DOWNLOAD);
}

// Off the download queue, so that the updates do not ask for them again.
std::vector<std::string> AssetBundleManager::TakeBundlesOutsidePackages() {
  const auto isPacked = [this](const AssetVersionInfo& record) {
    return std::ranges::any_of(_packageDownloadQueue, [&](const AssetPackageDownloader& package) {
      const AssetVersionInfo* packed = package.GetAssetInfo(record.Name);
      return packed && packed->Equals(record);
    });
  };
  std::vector<std::string> names;
  for (const auto& [name, record] : _downloadQueue) {
    if (!isPacked(record)) names.push_back(name);
  }
  for (const std::string& name : names) _downloadQueue.erase(name);
  return names;
}

Routine AssetBundleManager::FetchBundles(std::vector<std::string> names) {
  std::vector<engine::RoutineHandle> fetching;
  for (const std::string& name : names) {
    co_await FreeDownloadSlot();
    fetching.push_back(GetAssetBundle(name, [](auto) {}, UpdateKey));
  }
  for (const engine::RoutineHandle& fetch : fetching) co_await fetch;
}

Routine AssetBundleManager::UpdateBundles() {
  ChangeDownloadState(State::UpdatingAssets);
  const bool isQueued = !_downloadQueue.empty() || !_streamingCacheQueue.empty();
  if (!isQueued && !_fetchingBesidePackages.IsRunning()) co_return;
  TimerHelper::StartTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_ASSET_UPDATE);
  std::vector<engine::RoutineHandle> updating = {_fetchingBesidePackages};
  for (const auto* queue : {&_downloadQueue, &_streamingCacheQueue}) {
    for (const auto& [name, record] : *queue) {
      co_await FreeDownloadSlot();
      updating.push_back(GetAssetBundle(name, [](auto) {}, UpdateKey));
    }
  }
  // Awaited, the bundles let this go on in the frame in which the last arrives, rather than in the next.
  for (const engine::RoutineHandle& update : updating) co_await update;
  co_await engine::Until([this] { return Status.ActiveDownloadCount < 1; });
  TimerHelper::EndTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_ASSET_UPDATE);
}

}  // namespace quimbrell
