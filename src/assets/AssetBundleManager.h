#pragma once

#include "assets/AssetVersionInfo.h"
#include "assets/BundleTable.h"
#include "assets/StatusInfo.h"
#include "backend/sdk/IService.h"
#include "engine/content/Asset.h"
#include "engine/scene/Component.h"

namespace engine {
class BundleRequest;
struct ListedBundle;
class SignalBus;
}  // namespace engine
namespace NimbCore {
class ConnectionManager;
class NimbManager;
}  // namespace NimbCore

namespace quimbrell {

class AssetBundleWithState;
class AssetDownloaderCollection;
class AssetPackageCacher;
struct AssetBundleManagerSettings;
struct DownloadConfirmFactory;

// Owns the downloadable content. At start-up it settles the content version and fetches what is needed now;
// from then on it lends bundles under lock keys, and fetches the others when they are first asked for.
class AssetBundleManager : public engine::Component, public NimbCore::IService, public NimbCore::IManager {
 public:
  using StatusInfo = quimbrell::StatusInfo;
  using BundleCallback = engine::Action<std::shared_ptr<engine::Bundle>>;
  using AssetCallback = engine::Action<std::shared_ptr<engine::Asset>>;
  using AssetsCallback = engine::Action<std::vector<std::shared_ptr<engine::Asset>>>;

  static constexpr const char* ClassName = "AssetBundleManager";
  static constexpr const char* PrefLastOpenedVersion = "Bundle_LastOpenedVersion";
  static constexpr const char* PrefLastOpenedHash = "Bundle_LastOpenedHash";

  // Never after Error: a failed start is not tried again in the same run.
  bool IsReady() const override { return _isReady; }
  engine::Routine WaitForActivation(engine::Action<> callback = {});
  // The start, while it runs: it ends in the frame in which the manager becomes ready, or fails.
  engine::RoutineHandle Starting() const { return _starting; }
  void Save() override {}

  // Each request is answered once, with null if the bundle cannot be had. A bundle that failed stays failed.
  engine::RoutineHandle GetAssetBundle(const std::string& bundleName, BundleCallback callback,
                                       const std::string& requestKey);
  void LockAssetBundle(const std::string& bundleName, const std::string& lockKey);
  void UnlockAssetBundle(const std::string& bundleName, const std::string& lockKey);
  void UnloadUnusedAssetBundles();
  void DestroyAllBundles();

  // These hold the bundle only until they have answered.
  void LoadAsset(engine::TypeId type, const std::string& bundleName, const std::string& assetName,
                 AssetCallback callback);
  void LoadAllAssets(engine::TypeId type, const std::string& bundleName, AssetsCallback callback);
  void LoadAssetWithSubAssets(engine::TypeId type, const std::string& bundleName,
                              const std::string& assetName, AssetsCallback callback);

  bool IsBundleCached(const std::string& bundleName) const {
    return _cachedDownloaderDict.contains(bundleName);
  }
  // Of one cached at the version that it was last loaded at.
  bool IsBundleBeingReadAhead(const std::string& bundleName) const;
  bool IsRequiredBundlesCached(const Requirement& requirement,
                               std::vector<std::string>& missingBundles) const;

  // For the package cachers.
  bool IsCompatibleBundle(const AssetVersionInfo& record) const;
  bool IsCachedAtVersion(const AssetVersionInfo& record) const;
  bool IsMaxConcurrentDownloadReached() const;
  // Moves the record's temporary file into the cache.
  void CacheBundleFromZipFile(const AssetVersionInfo& record, engine::Action<> success,
                              engine::Action<> error);

  static std::string GetOperatingSystemKey();
  std::string GetAssetBundleUrl(const AssetVersionInfo& record) const;
  std::string GetStreamingBundlePath(const AssetVersionInfo& record) const;
  static std::string GetAssetBundleFilePath(const AssetVersionInfo& record, bool excludeProtocol);

  StatusInfo Status{*this};

 private:
  friend StatusInfo;
  using State = AssetBundleManagerState;
  using Entry = std::shared_ptr<AssetBundleWithState>;
  enum class Caching { Bypass, Through };

  // Start-up and content version: AssetBundleManager.cpp.
  void OnStart() override { _starting = Run(Start()); }
  void OnDestroy() override;
  engine::Routine Start();
  bool CanInit() const;
  engine::Wait RequirementsReady() const;
  void ClearOutdatedCache() const;
  engine::Routine FireProgress();
  void ChangeDownloadState(State state);
  void Fail(const std::string& message);
  bool HasFailed() const { return Status.State == State::Error; }
  engine::Routine CheckAndPreloadAssetBundles();
  engine::Routine StartFromStreamingOnly();
  engine::Routine ChooseContentVersion();
  engine::Routine ReadVersionFromManifest();
  engine::Routine ReadVersionFromSettings();
  engine::Routine LoadCatalogues();
  engine::Routine LoadAssetDownloader();
  engine::Routine LoadStreamingDownloader();
  engine::Routine ConfirmDownload();
  void FinishStart();
  std::string GetDownloaderHash() const;
  static bool IsLastOpenedWithSameVersion();
  bool AreSettingsCurrent() const;
  bool HasNetwork() const;
  bool IsActiveVariant(const AssetVersionInfo& record) const;
  bool IsStreamingAssetReady() const { return _streamingDownloaderCollection != nullptr; }
  bool IsStreamingHaveBundle(const AssetVersionInfo& record) const;
  engine::Routine DeleteOldAssetBundles();
  bool IsCurrentVersion(const engine::BundleVersion& version) const;

  // The update check and the start-up downloads: AssetBundleUpdates.cpp.
  void CheckUpdates();
  void CheckBundles();
  void CheckPackages();
  void ReadAhead(std::vector<engine::ListedBundle> bundles);
  engine::Routine ForgetReadAheadLater(int asked);
  bool ShouldGiveDownloadWarningBySize(int estimatedBytes) const;
  bool IsMaxConcurrentZipDownloadReached() const;
  engine::Routine DownloadAssetPackages();
  std::vector<std::string> TakeBundlesOutsidePackages();
  engine::Routine FetchBundles(std::vector<std::string> names);
  engine::Routine UpdateBundles();

  // Requests and loads: AssetBundleRequests.cpp.
  void AddEntry(const AssetDownloader& record);
  engine::Routine GetAssetBundleRoutine(std::string bundleName, BundleCallback callback);
  // What a request builds of a bundle: the asset of that kind and name, or every one of that kind.
  struct Wanted {
    std::string kind;
    std::string name;
    bool isAll = false;
  };
  void UseBundle(const std::string& bundleName, const std::string& key, BundleCallback use,
                 std::optional<Wanted> wanted = {});
  engine::Routine UseAndUnlock(std::shared_ptr<engine::Bundle> bundle, std::string bundleName,
                               std::string key, BundleCallback use, std::optional<Wanted> wanted,
                               bool isArriving);
  engine::Routine BuildInPieces(std::shared_ptr<engine::Bundle> bundle, Wanted wanted);
  void UseAndUnlockNow(const std::shared_ptr<engine::Bundle>& bundle, const std::string& bundleName,
                       const std::string& key, const BundleCallback& use);
  void ProcessDownloadQueue();
  void StartDownloadQueue();
  engine::Routine ProcessDownloadQueueInternal();
  engine::Wait FreeDownloadSlot() const;
  void DownloadOrLoadAssetBundle(const Entry& entry);
  engine::Routine DownloadOrLoadAssetBundle(std::string address, AssetVersionInfo record,
                                            BundleCallback callback);
  // Answers the bundle, or none once every try has failed.
  engine::Routine Internal_GetBundle(std::string address, AssetVersionInfo record, Caching caching,
                                     BundleCallback answer);

  engine::Inject<AssetBundleManagerSettings> _settings;
  engine::Inject<NimbCore::NimbManager> _nimbManager;
  engine::Inject<NimbCore::ConnectionManager> _connectionManager;
  engine::Inject<DownloadConfirmFactory> _downloadConfirmFactory;
  engine::Inject<IRequirementController> _requirementController;
  engine::Inject<engine::SignalBus> _signalBus;

  bool _isReady = false;
  engine::RoutineHandle _starting;
  MainAssetDownloader _mainAssetDownloader;
  std::shared_ptr<AssetDownloaderCollection> _assetDownloaderCollection;      // the catalogue in force
  std::shared_ptr<AssetDownloaderCollection> _streamingDownloaderCollection;  // what ships with the program
  BundleTable<Entry> _loadedAssetBundles;
  BundleTable<AssetVersionInfo> _downloadQueue;
  BundleTable<AssetVersionInfo> _streamingCacheQueue;
  BundleTable<AssetVersionInfo> _cachedDownloaderDict;
  std::vector<engine::ListedBundle> _letGo;  // the cached bundles that the last scene switch unloaded
  int _readAheadAsked = 0;
  std::vector<AssetPackageDownloader> _packageDownloadQueue;
  std::vector<std::shared_ptr<AssetPackageCacher>> _packageCachers;
  engine::RoutineHandle _fetchingBesidePackages;  // the start-up's bundles that no package holds
  std::vector<std::string> _prefetchBundleList;
  BundleTable<AssetDownloader> _activeDownloaderVariants;  // the bundles that can be asked for
  engine::RoutineHandle _downloadQueueRoutine;             // the on-demand queue, while it runs
  std::vector<std::shared_ptr<engine::BundleRequest>> _activeRequests;
  // How long a build of an asset of each kind held its frame lately, as the guess for the next.
  std::map<std::string, double, std::less<>> _buildSeconds;
};

}  // namespace quimbrell
