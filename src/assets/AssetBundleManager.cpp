/*
 * Drives the start of the downloadable content as a chain of coroutines: the backend and the cache
 * get ready, a content hash is settled, the catalogue of that hash is loaded, the update check
 * runs, and downloads are confirmed and awaited before the manager counts as ready. The steps hand
 * their results on through members, chiefly _mainAssetDownloader, the two catalogues, the queues
 * and Status. A step that fails sets the state to Error and returns normally, so the routine that
 * awaited it has to look at HasFailed() before going on. Once ready, a last routine removes
 * outdated versions from the cache in the background.
 */
#include "assets/AssetBundleManager.h"

#include "assets/AssetBundleManagerSettings.h"
#include "assets/AssetDownloaderCollection.h"
#include "assets/ContentNames.h"
#include "assets/DownloadConfirm.h"
#include "assets/TimerConstants.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/PackedContent.h"
#include "engine/content/TextAsset.h"
#include "engine/crypto/Version.h"
#include "engine/routines/WithinFrame.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Profile.h"

namespace quimbrell {
namespace {

using namespace TimerConstants;
using engine::Application;
using engine::BundleCache;
using engine::Preferences;
using engine::Routine;

constexpr std::string_view FileProtocol = "file:///";
constexpr double ProgressInterval = 0.2;
constexpr double LongestCleanUpStep = 0.2;

// The bundle is unloaded as soon as the catalogue is out of it, so a caller can load nothing more
// from it afterwards.
std::shared_ptr<AssetDownloaderCollection> TakeCatalogue(engine::Bundle& bundle, const std::string& name) {
  auto catalogue = bundle.Load<AssetDownloaderCollection>(name);
  bundle.Unload();
  return catalogue;
}

bool ListsBundles(const std::shared_ptr<AssetDownloaderCollection>& catalogue) {
  return catalogue && !catalogue->AssetDownloaders.empty();
}

// The setting is a JSON object from platform to hash. Anything else names no version.
std::string HashInSetting(const std::string& text, bool isStaff) try {
  const engine::Json hashes = engine::ParseJson(text);
  const std::string staffKey = fmt::format("Staff-{}", ContentNames::Platform);
  // Staff get the staff hash where there is one: with hashes a for the platform and b for its
  // staff key, staff get b and others a. Without the staff key both get a, and without either the
  // result is empty.
  return hashes.value(isStaff && hashes.contains(staffKey) ? staffKey : ContentNames::Platform, "");
} catch (const std::exception&) {
  // Text that cannot be parsed or read ends as an empty hash, which ReadVersionFromSettings turns
  // into a failed start.
  return {};
}

}  // namespace

Routine AssetBundleManager::WaitForActivation(engine::Action<> callback) {
  // Awaited, the start lets this go on in the frame in which the manager becomes ready.
  co_await _starting;
  // The start may also have ended in failure. Readiness then does not come, so this goes on
  // waiting and the callback is not called.
  co_await engine::Until([this] { return IsReady(); });
  if (callback) callback();
}

std::string AssetBundleManager::GetOperatingSystemKey() { return ContentNames::Platform; }

std::string AssetBundleManager::GetAssetBundleUrl(const AssetVersionInfo& record) const {
  // The platform follows Url with no slash between, so Url must bring its own: "U/", platform P
  // and file F give "U/P/F".
  return fmt::format("{}{}/{}", _settings->Url, GetOperatingSystemKey(), record.FileName);
}

std::string AssetBundleManager::GetStreamingBundlePath(const AssetVersionInfo& record) const {
  const std::string folder = engine::PackedContent::Folder() / engine::PackedContent::streamingFolder;
  return fmt::format("{}{}/{}{}", FileProtocol, folder, _settings->StreamingFolder, record.FileName);
}

std::string AssetBundleManager::GetAssetBundleFilePath(const AssetVersionInfo& record, bool excludeProtocol) {
  const std::string folder = std::filesystem::absolute(engine::Profile::TemporaryFolder());
  // With the protocol this is an address for a request; without it, a plain path for file
  // operations.
  return fmt::format("{}{}/{}", excludeProtocol ? "" : FileProtocol, folder, record.FileName);
}

void AssetBundleManager::OnDestroy() {
  // Routines stop first, since one that went on after this could still put a bundle into the
  // tables being emptied.
  StopAllRoutines();
  _activeRequests.clear();
  DestroyAllBundles();
}

// The content version and its catalogue need only the backend's settings. The requirements, which the update
// check asks, read the data store, which on a first start waits a round trip longer for the save from the
// backend: the catalogue comes meanwhile, rather than a round trip after it.
Routine AssetBundleManager::Start() {
  co_await engine::UntilWithinFrame([this] { return CanInit(); });
  // Must come before the version is chosen, because that step and the loading of the catalogues
  // both ask what the cache holds.
  ClearOutdatedCache();
  // Not awaited: it reports beside the start and ends by itself once the start has succeeded or
  // failed and no download queue runs.
  Run(FireProgress());
  co_await CheckAndPreloadAssetBundles();
}

bool AssetBundleManager::CanInit() const { return BundleCache::IsReady() && _nimbManager->IsReady(); }

engine::Wait AssetBundleManager::RequirementsReady() const {
  // The data store often gets ready later in the frame in which this looks.
  return engine::UntilWithinFrame([this] { return _requirementController->IsReady(); });
}

void AssetBundleManager::ClearOutdatedCache() const {
  const auto limit = engine::Version::TryParse(_settings->ClearCacheVersionLimit);
  const auto lastOpened =
      engine::Version::TryParse(Preferences::GetString(PrefLastOpenedVersion, Application::Version()));
  // With a limit of 1.5.0, a last opened 1.4.2 clears the cache and 1.5.0 does not. A limit that
  // does not parse turns this off. FinishStart writes the last opened version, so a start that
  // fails before that clears again next time.
  if (!limit || !lastOpened || *lastOpened >= *limit) return;
  engine::Log::Warning(BundleCache::Clear() ? "Bundle cache is cleared" : "Bundle cache cannot be cleared");
}

Routine AssetBundleManager::FireProgress() {
  // The loop may end without sending the final values; ChangeDownloadState and the end of the
  // on-demand queue send those themselves.
  while (Status.IsDownloadQueueRunning() || !(_isReady || HasFailed())) {
    _signalBus->Fire(Status);
    co_await engine::Seconds(ProgressInterval);
  }
}

void AssetBundleManager::ChangeDownloadState(State state) {
  // Status holds the new state before the signal goes out, and setting the same state again sends
  // nothing.
  if (std::exchange(Status.State, state) != state) _signalBus->Fire(Status);
}

// This does not stop the caller, which has to return by itself after it.
void AssetBundleManager::Fail(const std::string& message) {
  LogManager::sendLogErrorEvent(message, LogPriority::HIGH);
  ChangeDownloadState(State::Error);
}

Routine AssetBundleManager::CheckAndPreloadAssetBundles() {
  if (_settings->UseOnlyStreamingAsset) {
    co_await RequirementsReady();
    co_await StartFromStreamingOnly();
    co_return;
  }
  co_await ChooseContentVersion();
  if (HasFailed()) co_return;
  co_await LoadCatalogues();
  if (HasFailed()) co_return;
  co_await RequirementsReady();
  // The confirmation reads the package queue and the expected size as they stand when it begins,
  // so the check has to run before it.
  CheckUpdates();
  co_await ConfirmDownload();
  if (HasFailed()) co_return;
  co_await DownloadAssetPackages();
  co_await UpdateBundles();
  // Failed downloads do not end the chain earlier: whether they matter is decided here, from the
  // list of failed bundles.
  FinishStart();
}

Routine AssetBundleManager::StartFromStreamingOnly() {
  co_await LoadStreamingDownloader();
  if (!ListsBundles(_streamingDownloaderCollection)) co_return Fail("Streaming asset downloader is null");
  for (const AssetDownloader& record : _streamingDownloaderCollection->AssetDownloaders) {
    // Where two active variants share a name, the one listed later replaces the earlier.
    if (IsActiveVariant(record)) _activeDownloaderVariants[record.Name] = record;
  }
  _assetDownloaderCollection = _streamingDownloaderCollection;
  _isReady = true;
  // The state stays OnlyStreaming rather than Ready, so AddEntry loads later requests directly
  // instead of putting them into the on-demand queue.
  ChangeDownloadState(State::OnlyStreaming);
}

Routine AssetBundleManager::ChooseContentVersion() {
  TimerHelper::StartTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_GET_DOWNLOADER_HASH);
  // A changed program version needs settings fetched for it. Without a network the wait below
  // might not end, so the start fails instead.
  if (!IsLastOpenedWithSameVersion()) {
    if (!HasNetwork()) co_return Fail("Online required for settings update");
    co_await engine::Until([this] { return AreSettingsCurrent(); });
  }

  MainAssetDownloader& main = _mainAssetDownloader;
  main.Name = ContentNames::MainDownloader;
  main.Variant = _settings->DefaultVariant;
  Routine readVersion =
      _settings->BypassDownloaderHash ? ReadVersionFromManifest() : ReadVersionFromSettings();
  co_await std::move(readVersion);
  if (HasFailed()) co_return;

  // Built after the version is read, because that step sets the hash that goes into the name, and
  // may replace it with a newer one.
  main.FileName = ContentNames::HashedFile(main.Name, main.Hash, main.Variant);
  Status.DownloaderHash = main.Hash;
  TimerHelper::EndTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_GET_DOWNLOADER_HASH);
}

Routine AssetBundleManager::ReadVersionFromManifest() {
  // The manifest is a bundle named after the platform inside the platform's folder, so with Url
  // "U/" and platform P it is asked for at "U/P/P". It is requested once, without the retries of
  // Internal_GetBundle.
  engine::BundleRequest request(GetAssetBundleUrl({.FileName = GetOperatingSystemKey()}), {});
  co_await request.Send();
  const auto manifest =
      request.Result() ? request.Result()->Load<engine::BundleManifest>(engine::BundleManifest::assetName)
                       : nullptr;
  if (!manifest) co_return Fail("Failed to bypass downloader hash");

  // The names are matched by prefix, and the first that fits supplies the hash.
  const auto listed = std::ranges::find_if(manifest->hashes, [this](const auto& bundle) {
    return bundle.first.starts_with(_mainAssetDownloader.Name);
  });
  if (listed == manifest->hashes.end()) co_return Fail("Failed to bypass downloader hash");
  _mainAssetDownloader.Hash = listed->second;
  if (_mainAssetDownloader.Hash.empty()) Fail("Cannot found main downloader hash");
}

Routine AssetBundleManager::ReadVersionFromSettings() {
  MainAssetDownloader& main = _mainAssetDownloader;
  main.Hash = GetDownloaderHash();
  if (main.Hash.empty()) co_return Fail("Cannot found main downloader hash");
  // A catalogue already in the cache lets the start go on without waiting for fresher settings.
  if (BundleCache::Contains(main.CacheInfo())) co_return;

  if (!AreSettingsCurrent() && !HasNetwork())
    co_return Fail("Online required for getting latest downloader hash");
  co_await engine::Until([this] { return AreSettingsCurrent(); });
  // Read again, since the settings that came during the wait may name another hash than the one
  // tested above.
  main.Hash = GetDownloaderHash();
  if (main.Hash.empty()) Fail("Cannot found latest main downloader hash");
}

Routine AssetBundleManager::LoadCatalogues() {
  // Nothing is loaded in this case. The catalogue stays null, and the test at the end makes the
  // start fail.
  if (!HasNetwork() && !BundleCache::Contains(_mainAssetDownloader.CacheInfo())) {
    LogManager::sendLogErrorEvent("Asset downloader cannot be downloaded. No internet connection",
                                  LogPriority::HIGH, ClassName, "CheckAndPreloadAssetBundles",
                                  {{"cachePath", BundleCache::Folder().string()},
                                   {"downloaderHash", _mainAssetDownloader.Hash},
                                   {"lastOpenedVersion", Preferences::GetString(PrefLastOpenedVersion)},
                                   {"lastOpenedHash", Preferences::GetString(PrefLastOpenedHash)}});
  } else {
    TimerHelper::StartTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_GET_DOWNLOADER_BUNDLE);
    // Both catalogues load at the same time, so the wait is as long as the slower one rather than
    // the sum of the two.
    const engine::RoutineHandle main = Run(LoadAssetDownloader());
    co_await LoadStreamingDownloader();
    co_await main;
    TimerHelper::EndTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_GET_DOWNLOADER_BUNDLE);
  }
  // LoadAssetDownloader merely logs its errors, so this is where they become a failed start. A
  // missing streaming catalogue is no failure here.
  if (!ListsBundles(_assetDownloaderCollection)) Fail("Asset downloader is null or empty");
}

Routine AssetBundleManager::LoadAssetDownloader() {
  constexpr const char* method = "LoadAssetDownloader";
  std::shared_ptr<engine::Bundle> bundle;
  // The callback may write to the local variable by reference because this routine waits here,
  // keeping its frame alive until the answer has come.
  co_await DownloadOrLoadAssetBundle(GetAssetBundleUrl(_mainAssetDownloader), _mainAssetDownloader,
                                     [&](auto loaded) { bundle = loaded; });
  if (!bundle)
    co_return LogManager::sendLogErrorEvent("Asset downloader bundle is null!!!", LogPriority::LOW, ClassName,
                                            method);

  _assetDownloaderCollection = TakeCatalogue(*bundle, _mainAssetDownloader.Name);
  if (ListsBundles(_assetDownloaderCollection)) {
    LogManager::sendLogEvent("Asset downloader loaded", LogPriority::LOW, ClassName, method);
  } else {
    LogManager::sendLogErrorEvent("Empty asset downloader!!!", LogPriority::LOW, ClassName, method);
  }
}

Routine AssetBundleManager::LoadStreamingDownloader() {
  AssetVersionInfo record{ContentNames::StreamingDownloader, _settings->DefaultVariant};
  // What ships with the program carries no hash in its file name: variant "standard" gives the
  // name followed by ".standard".
  record.FileName = fmt::format("{}.{}", record.Name, record.Variant);
  co_await Internal_GetBundle(GetStreamingBundlePath(record), record, Caching::Bypass,
                              [this, name = record.Name](std::shared_ptr<engine::Bundle> bundle) {
                                // Without a bundle the member keeps its value. While it is null,
                                // IsStreamingHaveBundle denies every record, and bundles are asked
                                // of the server.
                                if (bundle) _streamingDownloaderCollection = TakeCatalogue(*bundle, name);
                              });
}

Routine AssetBundleManager::ConfirmDownload() {
  // Bundles outside packages do not lead to a question by themselves: with no package queued, the
  // start goes on whatever the size.
  if (_packageDownloadQueue.empty() || !ShouldGiveDownloadWarningBySize(Status.ExpectedDownloadSize))
    co_return;
  if (!HasNetwork()) {
    engine::Log::Error(fmt::format("Download required for {} package and {} bundle",
                                   _packageDownloadQueue.size(), _downloadQueue.size()));
    co_return ChangeDownloadState(State::Error);
  }

  const std::unique_ptr<IDownloadConfirm> confirm =
      _downloadConfirmFactory->Create({Status.ExpectedDownloadSize});
  // A confirmation given from the outset skips the timer, which measures just the time spent
  // waiting for an answer.
  if (confirm->IsConfirmed()) co_return;
  TimerHelper::StartTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_CONFIRM_DOWNLOAD);
  co_await engine::Until([&] { return confirm->IsConfirmed(); });
  TimerHelper::EndTimer(KEY_ASSETBUNDLE_INIT, SUBKEY_CONFIRM_DOWNLOAD);
}

void AssetBundleManager::FinishStart() {
  // Looks for a name that both lists hold: prefetched a, b, c and failed c, x meet at c, while
  // failed x alone, or an empty list, finds none.
  const bool prefetchFailed =
      std::ranges::find_first_of(_prefetchBundleList, Status.DownloadFailedBundleList) !=
      _prefetchBundleList.end();
  if (_settings->IsStrictMode && prefetchFailed) {
    engine::Log::Error("Download failed, disable strict mode if you want to continue");
    // Leaves before the preferences are written, so the next start still compares itself with the
    // last one that succeeded.
    return ChangeDownloadState(State::Error);
  }

  // Before the signal, since a request made on hearing it must find the on-demand queue empty.
  _downloadQueue.clear();
  _packageDownloadQueue.clear();
  // Set before the signal, so that whoever hears Ready also finds IsReady() true.
  _isReady = true;
  ChangeDownloadState(State::Ready);
  Preferences::SetString(PrefLastOpenedVersion, Application::Version());
  // Lets a later start of the same program version without a network go on with this content, by
  // way of GetDownloaderHash.
  Preferences::SetString(PrefLastOpenedHash, _mainAssetDownloader.Hash);
  // Not awaited, so the start ends here and the clean-up does not hold back those waiting for it.
  Run(DeleteOldAssetBundles());
}

std::string AssetBundleManager::GetDownloaderHash() const {
  const std::string lastHash = Preferences::GetString(PrefLastOpenedHash);
  if (!HasNetwork() && IsLastOpenedWithSameVersion() && !lastHash.empty()) return lastHash;

  const engine::Version version = engine::Version::Parse(Application::Version());
  // Settings are kept per major and minor version: program 2.7.3 asks for "2.7", so patch releases
  // share their content.
  const std::string setting =
      _nimbManager->getSettings(fmt::format("{}.{}", version.major, version.minor), "");
  // A setting that is present but names no hash for the platform gives an empty result; the
  // embedded text is used just when there is no setting.
  if (!setting.empty()) return HashInSetting(setting, _nimbManager->IsStaff());
  const auto embedded = engine::Assets::Find<engine::TextAsset>(ContentNames::EmbeddedConfig);
  return embedded ? embedded->text : "";
}

bool AssetBundleManager::IsLastOpenedWithSameVersion() {
  return Preferences::GetString(PrefLastOpenedVersion) == Application::Version();
}

// They are stale only while the game runs without the backend.
bool AssetBundleManager::AreSettingsCurrent() const {
  return !(_nimbManager->IsOfflineModeEnabled() && _nimbManager->OfflineReady()) ||
         _connectionManager->HasNimbConnection();
}

bool AssetBundleManager::HasNetwork() const { return _connectionManager->HasNetworkConnection(); }

bool AssetBundleManager::IsActiveVariant(const AssetVersionInfo& record) const {
  return std::ranges::count(_settings->ActiveVariants, record.Variant) > 0;
}

bool AssetBundleManager::IsStreamingHaveBundle(const AssetVersionInfo& record) const {
  // The readiness test has to come first, as the catalogue may be null. The answer decides whether
  // a bundle is read from the program's own folder or from the server.
  return IsStreamingAssetReady() && _streamingDownloaderCollection->IsDownloaderUpToDate(record);
}

// Once loading no longer goes first: listing the cache took 1.5 ms of a later start's busiest frame, where
// the managers build their catalogues. Listing the cache and emptying its folders wait for every write on its
// way to the disk, the saves and preferences handed over while the café started as much as the bundles just
// fetched, and a frame would wait for their fsyncs on a busy disk: each step begins in a frame in which
// nothing is being written, and hands nothing over itself.
Routine AssetBundleManager::DeleteOldAssetBundles() {
  co_await engine::While(
      [] { return engine::Application::BackgroundLoadingPriority() == engine::ThreadPriority::High; });
  co_await engine::While(engine::File::IsWriting);
  double lastPause = engine::Time::Realtime();
  // Measured before the first removal, as the base for the freed space logged at the end.
  const std::int64_t occupied = BundleCache::SpaceOccupied();
  for (const std::string& name : BundleCache::Names()) {
    if (BundleCache::RemoveIfEmpty(name)) continue;
    for (const engine::Hash128& hash : BundleCache::Versions(name)) {
      if (!IsCurrentVersion({name, hash})) BundleCache::Remove({name, hash});
    }
    // Time is checked between names, so the versions of one name go in one step. A step begun at
    // 10.0 s goes on at 10.1 s and pauses at 10.25 s.
    if (engine::Time::Realtime() - lastPause <= LongestCleanUpStep) continue;
    co_await engine::FixedStep();
    co_await engine::While(engine::File::IsWriting);
    // Taken after the waits, so that they do not count towards the next step.
    lastPause = engine::Time::Realtime();
  }
  LogManager::sendLogEvent("Asset Bundle cache clear completed", LogPriority::LOW, ClassName,
                           "DeleteOldAssetBundles",
                           {{"spaceFreed", occupied - BundleCache::SpaceOccupied()}});
}

bool AssetBundleManager::IsCurrentVersion(const engine::BundleVersion& version) const {
  // The main catalogue is judged by the hash chosen at this start, not by its own list.
  if (version.name.starts_with(_mainAssetDownloader.Name))
    return version.hash == _mainAssetDownloader.Hash128();
  // A name that the catalogue no longer lists has no variants, and its cached versions are
  // removed. Listed variants are kept even when they are not active. The catalogue is not null
  // here, since FinishStart is reached after LoadCatalogues has checked it.
  const auto* variants = _assetDownloaderCollection->GetAssetDownloaderVariants(version.name);
  return variants && std::ranges::count(*variants, version.hash, &AssetVersionInfo::Hash128) > 0;
}

}  // namespace quimbrell
