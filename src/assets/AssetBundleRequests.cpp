#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleManagerSettings.h"
#include "assets/AssetBundleWithState.h"
#include "data/logs/LogManager.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleCache.h"
#include "engine/content/BundleRequest.h"
#include "engine/routines/FrameSlice.h"

namespace quimbrell {
namespace {

using engine::Routine;
using BundleState = AssetBundleWithState::State;

constexpr int RetryPauseFrames = 3;
// The share of a frame, from its start, that the builds of what requests ask of a bundle reach, beside the
// other work that can wait. The frame's drawing comes after.
constexpr double buildSeconds = 0.005;
// How many frames a build waits for its parse ahead and for a frame with room for it.
constexpr int patienceFrames = 3;

// Frames are timed by the wall clock, as in a window; on the stepped clock alone no time passes within one.
bool IsTimed() { return engine::FrameSlice::SecondsOfFrame() > 0; }

// Whether a build that the guess says will take that long goes in this frame: the frame so far, whatever
// took it, and the build stay within the share, and within that of the work that can wait that ran before
// it in the frame.
bool HasRoom(const engine::FrameSlice& slice, double guess) {
  return engine::FrameSlice::SecondsOfFrame() + guess <= engine::FrameSlice::AtPriority(buildSeconds) &&
         slice.Fits(guess);
}

void LogError(const std::string& message, std::string_view method, const LogExtra& extra = {}) {
  LogManager::sendLogErrorEvent(message, LogPriority::LOW, AssetBundleManager::ClassName, method, extra);
}

}  // namespace

engine::RoutineHandle AssetBundleManager::GetAssetBundle(const std::string& bundleName,
                                                         BundleCallback callback,
                                                         const std::string& requestKey) {
  if (!callback) {
    LogError("Given callback is null", "GetAssetBundle");
    return {};
  }
  if (!_loadedAssetBundles.contains(bundleName)) {
    const auto record = _activeDownloaderVariants.find(bundleName);
    if (bundleName.empty() || record == _activeDownloaderVariants.end()) {
      LogError(bundleName.empty() ? "Given bundleName is invalid :"
                                  : bundleName + " bundle does not exist in active variants",
               "GetAssetBundle");
      callback(nullptr);
      return {};
    }
    AddEntry(record->second);
  }
  _loadedAssetBundles.at(bundleName)->IncreaseRequest(requestKey);
  return Run(GetAssetBundleRoutine(bundleName, std::move(callback)));
}

void AssetBundleManager::LockAssetBundle(const std::string& bundleName, const std::string& lockKey) {
  if (_loadedAssetBundles.contains(bundleName))
    return _loadedAssetBundles.at(bundleName)->IncreaseRequest(lockKey);
  GetAssetBundle(bundleName, [](auto) {}, lockKey);
}

void AssetBundleManager::UnlockAssetBundle(const std::string& bundleName, const std::string& lockKey) {
  if (!_loadedAssetBundles.contains(bundleName)) {
    return LogError("Requested to unlock of non-existing bundle at loaded dictionary.", "UnlockAssetBundle",
                    {{"bundleName", bundleName}, {"lockKey", lockKey}});
  }
  _loadedAssetBundles.at(bundleName)->DecreaseRequest(lockKey);
}

// Those that the switch before let go are most often those that this one brings back, as the café's areas
// after a level: they are read ahead of the cache while the curtain is closed, so that their loads need not
// read them in their frames (the café's reload opened map_area_2_items in 92 ms of one frame on a busy disk).
void AssetBundleManager::UnloadUnusedAssetBundles() {
  ReadAhead(std::exchange(_letGo, {}));
  for (auto row = _loadedAssetBundles.begin(); row != _loadedAssetBundles.end();) {
    const bool isUnloaded = row->second->CanUnload() && row->second->UnloadAssetBundle();
    if (isUnloaded) {
      const auto record = _cachedDownloaderDict.find(row->first);
      if (record != _cachedDownloaderDict.end())
        _letGo.push_back({record->second.CacheInfo(), record->second.Crc, record->second.FileSize});
    }
    row = isUnloaded ? _loadedAssetBundles.erase(row) : std::next(row);
  }
}

bool AssetBundleManager::IsBundleBeingReadAhead(const std::string& bundleName) const {
  const auto record = _cachedDownloaderDict.find(bundleName);
  return record != _cachedDownloaderDict.end() &&
         engine::BundleCache::IsBeingReadAhead(record->second.CacheInfo());
}

void AssetBundleManager::DestroyAllBundles() {
  for (const auto& [name, entry] : _loadedAssetBundles) {
    if (entry->AssetBundle) {
      entry->AssetBundle->Unload();
    } else {
      LogManager::sendLogEvent("Unload asset bundle exception", LogPriority::LOW);
    }
  }
  _loadedAssetBundles.clear();
}

void AssetBundleManager::LoadAsset(engine::TypeId type, const std::string& bundleName,
                                   const std::string& assetName, AssetCallback callback) {
  if (!callback) return;
  UseBundle(
      bundleName, assetName,
      [=](auto bundle) { callback(bundle ? bundle->Find(type->name, assetName) : nullptr); },
      Wanted{std::string(type->name), assetName});
}

void AssetBundleManager::LoadAllAssets(engine::TypeId type, const std::string& bundleName,
                                       AssetsCallback callback) {
  if (!callback) return;
  UseBundle(
      bundleName, std::string(type->fullName),
      [=](auto bundle) { bundle ? callback(bundle->FindAll(type->name)) : callback({}); },
      Wanted{.kind = std::string(type->name), .isAll = true});
}

void AssetBundleManager::LoadAssetWithSubAssets(engine::TypeId type, const std::string& bundleName,
                                                const std::string& assetName, AssetsCallback callback) {
  if (!callback) return;
  UseBundle(bundleName, assetName, [=](auto bundle) {
    bundle ? callback(bundle->FindWithSubAssets(type->name, assetName)) : callback({});
  });
}

void AssetBundleManager::AddEntry(const AssetDownloader& record) {
  const Entry entry = _loadedAssetBundles[record.Name] = std::make_shared<AssetBundleWithState>(record);
  if (Status.State != State::Ready || IsCachedAtVersion(record)) return DownloadOrLoadAssetBundle(entry);
  _downloadQueue[record.Name] = record;
  // Those that find others queued join them.
  if (_downloadQueue.size() == 1) ProcessDownloadQueue();
}

Routine AssetBundleManager::GetAssetBundleRoutine(std::string bundleName, BundleCallback callback) {
  const Entry entry = _loadedAssetBundles.at(bundleName);
  co_await engine::While([&] {
    return entry->BundleState == BundleState::Waiting || entry->BundleState == BundleState::Downloading;
  });
  if (entry->BundleState != BundleState::Loaded) {
    LogError(fmt::format("Requested bundle has {} state: {}",
                         engine::ToUpper(engine::EnumName(entry->BundleState)), bundleName),
             "GetAssetBundleRoutine");
  }
  // Where frames are timed and loading goes first, what an answer sets off is work that can wait, as the
  // builds of what it asked for are, and waits for a frame with room for it: a later start's fifth frame
  // handed the catalogues' bundle to a dozen preloads, each reading what it asked of it and building its
  // first record, and with the font's opening they ran 9 to 13 ms into a frame whose drawing took 7 more.
  if (IsTimed() && engine::Application::BackgroundLoadingPriority() == engine::ThreadPriority::High) {
    engine::FrameSlice slice(buildSeconds);
    while (!slice.Fits(0)) co_await engine::NextFrame();
    slice.Run([&] { callback(entry->AssetBundle); });
    co_return;
  }
  callback(entry->AssetBundle);
}

// From a bundle that is loaded already the answer is built at once, as is one built before; from a bundle
// that the request waits for, in later frames, so that the frame that reads a bundle does not also build all
// that was asked of it, and what is parsed for it is parsed on another thread meanwhile.
void AssetBundleManager::UseBundle(const std::string& bundleName, const std::string& key, BundleCallback use,
                                   std::optional<Wanted> wanted) {
  const auto entry = _loadedAssetBundles.find(bundleName);
  const bool isLoaded =
      entry != _loadedAssetBundles.end() && entry->second->BundleState == BundleState::Loaded;
  const auto onArrival = [=, this](std::shared_ptr<engine::Bundle> bundle) {
    if (!bundle) return use(nullptr);
    const bool isAtHand = wanted && !wanted->isAll && bundle->IsAtHand(wanted->kind, wanted->name);
    // Where frames are timed and loading goes first, the records that a loaded bundle holds are built in
    // pieces too, from this frame on: a manager's preload built the café's templates in 2.35 ms of a frame
    // that other preloads held already. Pictures and sounds, and whatever is asked while the player plays,
    // come at once as before.
    const bool isBuiltInPieces =
        wanted && IsTimed() && engine::Bundle::IsBuiltFromJson(wanted->kind) &&
        engine::Application::BackgroundLoadingPriority() == engine::ThreadPriority::High;
    if (isAtHand || (isLoaded && !isBuiltInPieces)) return UseAndUnlockNow(bundle, bundleName, key, use);
    // What is built in pieces from a bundle loaded already is parsed ahead too: the quests' catalogue, asked
    // of the catalogues' bundle once it had come for another, was parsed and read in one piece of the title's
    // frame, 0.7 to 9.7 ms on three loaded cores.
    if (wanted && wanted->isAll) bundle->ParseAllAhead(wanted->kind);
    if (wanted && !wanted->isAll) bundle->ParseAhead(wanted->kind, wanted->name);
    Run(UseAndUnlock(bundle, bundleName, key, use, wanted, !isLoaded));
  };
  GetAssetBundle(bundleName, onArrival, key);
}

Routine AssetBundleManager::UseAndUnlock(std::shared_ptr<engine::Bundle> bundle, std::string bundleName,
                                         std::string key, BundleCallback use, std::optional<Wanted> wanted,
                                         bool isArriving) {
  if (isArriving) co_await engine::NextFrame();
  if (wanted) co_await BuildInPieces(bundle, *wanted);
  UseAndUnlockNow(bundle, bundleName, key, use);
}

// Where frames are timed, what a request asks is built an asset at a time, each in a frame that has room for
// it beside the other work that can wait, and once its parse ahead has ended: in a first start's frame the
// café's areas were built from their templates for 7.67, 1.82 and 1.07 ms beside a catalogue's 4.76, 20.63 ms
// in all. On the stepped clock alone all are built in the frame after the bundle came, as the answer is.
Routine AssetBundleManager::BuildInPieces(std::shared_ptr<engine::Bundle> bundle, Wanted wanted) {
  // By name, for the bundle may be unloaded meanwhile, and then builds nothing.
  std::vector<std::string> names;
  if (!wanted.isAll) names.push_back(wanted.name);
  for (const engine::BundleEntry& entry : bundle->Entries()) {
    if (wanted.isAll && entry.kind == wanted.kind) names.push_back(entry.path);
  }
  engine::FrameSlice slice(buildSeconds);
  for (const std::string& name : names) {
    const double guess = _buildSeconds[wanted.kind];
    // Past its patience it goes as the first work that can wait in a frame, and past twice that in any.
    for (int waited = 0; IsTimed(); ++waited) {
      const engine::BundleEntry* entry = bundle->Locate(wanted.kind, name);
      const bool isPatient = waited < patienceFrames;
      const bool isDue = HasRoom(slice, guess) || (!isPatient && !engine::FrameSlice::IsFrameTaken()) ||
                         waited >= 2 * patienceFrames;
      if (!entry || bundle->IsBuilt(*entry) || (isDue && (bundle->IsParsed(*entry) || !isPatient))) break;
      // One that waits for a frame with room is parsed meanwhile, unless it is already.
      if (waited == 0) bundle->ParseAhead(wanted.kind, name);
      co_await engine::NextFrame();
    }
    const engine::BundleEntry* entry = bundle->Locate(wanted.kind, name);
    if (!entry || bundle->IsBuilt(*entry)) continue;
    const double begun = engine::Time::Realtime();
    slice.Run([&] { bundle->Get(*entry); });
    double& lately = _buildSeconds[wanted.kind];
    lately = std::max(engine::Time::Realtime() - begun, lately / 2);
  }
}

void AssetBundleManager::UseAndUnlockNow(const std::shared_ptr<engine::Bundle>& bundle,
                                         const std::string& bundleName, const std::string& key,
                                         const BundleCallback& use) {
  engine::Protect([&] { use(bundle); });
  UnlockAssetBundle(bundleName, key);
}

void AssetBundleManager::ProcessDownloadQueue() {
  if (_downloadQueueRoutine.IsRunning()) return;
  StartDownloadQueue();
}

// Each start counts its progress from the bytes asked for so far.
void AssetBundleManager::StartDownloadQueue() {
  Status.SetDownloadQueueRunning(true);
  Run(FireProgress());
  _signalBus->Fire(Status);
  _downloadQueueRoutine = Run(ProcessDownloadQueueInternal());
}

Routine AssetBundleManager::ProcessDownloadQueueInternal() {
  // The rest of this frame's requests count towards the same progress bar.
  co_await engine::EndOfFrame();
  while (!_downloadQueue.empty()) {
    co_await FreeDownloadSlot();
    const auto entry = _loadedAssetBundles.find(_downloadQueue.front().first);
    _downloadQueue.erase(_downloadQueue.begin());
    if (entry != _loadedAssetBundles.end()) DownloadOrLoadAssetBundle(entry->second);
  }
  co_await engine::While([this] { return Status.ActiveDownloadCount > 0; });
  // Done: a request made on hearing the end starts the queue again. Those asked for while the last loads
  // ran start a queue of their own.
  _downloadQueueRoutine = {};
  if (!_downloadQueue.empty()) co_return StartDownloadQueue();
  Status.SetDownloadQueueRunning(false);
  _signalBus->Fire(Status);
}

engine::Wait AssetBundleManager::FreeDownloadSlot() const {
  return engine::While([this] { return IsMaxConcurrentDownloadReached(); });
}

void AssetBundleManager::DownloadOrLoadAssetBundle(const Entry& entry) {
  const std::string address =
      IsStreamingHaveBundle(*entry) ? GetStreamingBundlePath(*entry) : GetAssetBundleUrl(*entry);
  entry->BundleState = BundleState::Downloading;
  Run(DownloadOrLoadAssetBundle(address, *entry, [this, entry](std::shared_ptr<engine::Bundle> bundle) {
    entry->AssetBundle = bundle;
    entry->BundleState = bundle ? BundleState::Loaded : BundleState::Error;
    std::erase(Status.DownloadFailedBundleList, entry->Name);
    bundle ? engine::Assets::Mount(bundle) : Status.DownloadFailedBundleList.push_back(entry->Name);
  }));
}

Routine AssetBundleManager::DownloadOrLoadAssetBundle(std::string address, AssetVersionInfo record,
                                                      BundleCallback callback) {
  co_await FreeDownloadSlot();
  ++Status.ActiveDownloadCount;
  Status.RequestedBundleFileSize += record.FileSize;

  BundleCallback answer = [this, record, callback](std::shared_ptr<engine::Bundle> bundle) {
    if (bundle) _cachedDownloaderDict.emplace(record.Name, record);
    callback(std::move(bundle));
  };
  if (record.HasSafeNames()) {
    co_await Internal_GetBundle(address, record, Caching::Through, std::move(answer));
  } else {
    answer(nullptr);
  }

  --Status.ActiveDownloadCount;
  Status.CompletedBundleFileSize += record.FileSize;
}

// Only a transfer that failed is tried again; what arrived whole and is no bundle would arrive the same way
// again.
Routine AssetBundleManager::Internal_GetBundle(std::string address, AssetVersionInfo record, Caching caching,
                                               BundleCallback answer) {
  const bool isWeb = address.starts_with("http");
  engine::BundleRequest::Options options;
  // A file is not checked against the record, whose checksum and size only spare reading through what they
  // show whole.
  if (caching == Caching::Through)
    options = {.cacheAs = record.CacheInfo(), .crc = record.Crc, .size = record.FileSize, .isStrict = isWeb};
  if (isWeb) Status.WebDownloadedRequestedBundleFileSize += record.FileSize;

  std::shared_ptr<engine::Bundle> result;
  for (int failures = 0; failures < _settings->BundleRetryLimit; ++failures) {
    const auto request = std::make_shared<engine::BundleRequest>(address, options);
    if (isWeb) _activeRequests.push_back(request);
    co_await request->Send();
    std::erase(_activeRequests, request);
    Status.RealDownloadedFileSize += request->DownloadedBytes();
    result = request->Result();
    if (request->Failure().empty()) break;
    co_await engine::Frames(RetryPauseFrames);
  }
  if (isWeb) Status.WebDownloadedBundleFileSize += record.FileSize;
  answer(std::move(result));
}

}  // namespace quimbrell
