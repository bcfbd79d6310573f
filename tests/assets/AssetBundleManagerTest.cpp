#include "assets/AssetBundleManager.h"

#include <fstream>

#include "assets/AssetBundleManagerInstaller.h"
#include "assets/AssetBundleManagerSettings.h"
#include "assets/AssetDownloaderCollection.h"
#include "assets/AssetLoader.h"
#include "assets/ContentNames.h"
#include "assets/DownloadConfirm.h"
#include "backend/sdk/ConnectionManager.h"
#include "backend/sdk/NimbManager.h"
#include "backend/sdk/payment/AdsManager.h"
#include "engine/Application.h"
#include "engine/base/FrameTiming.h"
#include "engine/content/Bundle.h"
#include "engine/content/TextAsset.h"
#include "engine/routines/FrameSlice.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "host/DesktopDevice.h"
#include "packer/Archives.h"
#include "server/Server.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/EngineTest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using namespace engine;
using namespace quimbrell;
using State = AssetBundleManagerState;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* Catalogue = ContentNames::MainDownloader;

struct AtLevelOne : IRequirementController {
  bool IsReady() const override { return isReady; }
  bool CheckRequirement(const Requirement& requirement) const override { return requirement.Value <= 1; }
  std::string ToString(const Requirement&) const override { return {}; }

  static inline bool isReady = true;  // as the data store that it reads is, once the save is in
};

struct Phone : host::DesktopDevice {
  explicit Phone(bool isOnline) : isOnline(isOnline) {}
  host::Reachability GetReachability() override {
    return isOnline ? host::Reachability::LocalNetwork : host::Reachability::NotReachable;
  }
  bool isOnline;
};

// The real manager, logged in to the local backend, which serves three small bundles: "one" and "two" at
// start-up, also as a package, and "later" on demand.
class AssetBundleManagerTest : public EngineTest {
 protected:
  AssetBundleManagerTest() {
    AtLevelOne::isReady = true;
    for (const std::string name : {"one", "two", "later"})
      content.Write("settings/" + name + ".txt", "first " + name);
    content.Pack();
    NimbCore::NimbConfig::backendAddress = backend.Url();
    settings.Url = BackendContentUrl();
    PackedContent::MountBuiltIn();
  }

  // One start of the game, up to the manager's verdict.
  State Start() {
    Begin();
    EXPECT_TRUE(RunUntil([&] { return manager->IsReady() || manager->Status.State == State::Error; }));
    return manager->Status.State;
  }

  void Begin() {
    ProjectContext::Destroy();
    ReopenProfile();
    TakeFetched();
    host::Device::Use<Phone>(isOnline);
    const Ref<Container> project = ProjectContext::Create([this](Container& container) {
      container.BindValue(NimbCore::DevelopmentPlatform::Development);
      container.Bind<NimbCore::ConnectionManager>();
      container.Bind<NimbCore::NimbManager>();
      container.Bind<AdsManager>();
      AssetBundleManagerInstaller::Install(container);
      container.Bind<AssetLoader>("one").As<IAssetLoader>();
      container.Bind<AtLevelOne>().As<IRequirementController>();
      container.BindValue(settings);
      container.BindValue(DownloadConfirmFactory::Of<DownloadConfirmAlways>());
    });
    manager = project->Resolve<AssetBundleManager>();
    loader = project->Resolve<IAssetLoader>();
    // Once the manager has started, it looks before the manager's start goes on in every frame.
    activatedFrame = -1;
    engine::Run(manager.Get(), [](AssetBundleManager* bundles, int* frame) -> Routine {
      co_await NextFrame();
      co_await bundles->WaitForActivation();
      *frame = Time::FrameCount();
    }(manager.Get(), &activatedFrame));
    project->Signals().Subscribe<StatusInfo>(manager, [this](const StatusInfo& status) {
      reports.push_back({status.State, status.GetTotalProgress(), status.IsDownloadQueueRunning()});
      if (onStatus) onStatus(status);
    });
  }

  // The text asset of that bundle, or "none".
  std::string Read(const std::string& bundle) {
    std::vector<std::string> answers;
    loader->LoadAsset<TextAsset>(lifetime, bundle, bundle,
                                 [&](auto asset) { answers.push_back(asset ? asset->text : "none"); });
    EXPECT_TRUE(RunUntil([&] { return !answers.empty(); }));
    Step(2);
    EXPECT_EQ(answers.size(), 1);
    return answers.at(0);
  }

  // The names of the content files asked for since the last call.
  std::vector<std::string> TakeFetched() {
    const std::scoped_lock lock(mutex);
    return std::exchange(fetched, {});
  }

  // Publishes a catalogue that the packer would never write.
  void Tamper(const Action<AssetDownloaderCollection&>& change) {
    const auto catalogue =
        Bundle::Open(content.FileOf(Catalogue))->Load<AssetDownloaderCollection>(Catalogue);
    change(*catalogue);
    const packer::Items items = {{{"AssetDownloaderCollection", Catalogue, ".json"}, ToJson(*catalogue)}};
    const packer::BundleArchive archive(Catalogue, items);
    archive.Write(
        content.Served() / "Android" / ContentNames::HashedFile(Catalogue, archive.Hash(), "standard"),
        packer::Compression::None);
    File::Write(content.Served() / "version.json", Json{{"Android", archive.Hash()}}.dump());
  }

  static std::filesystem::path CachedFile(const std::string& name) {
    return BundleCache::Folder() / name / BundleCache::Versions(name).at(0).ToString();
  }

  int activatedFrame = -1;

  struct Report {
    State state;
    float progress;
    bool isQueueRunning;
  };

  ContentFolder content{R"(<Bundles>
    <Package name="start"><Bundle name="one" from="settings/one"/><Bundle name="two" from="settings/two"/></Package>
    <Bundle name="later" from="settings/later" needed="Episode 2" prefetch="Level 9"/>
  </Bundles>)"};
  AssetBundleManagerSettings settings{.ClearCacheVersionLimit = "1.14.0"};
  bool isOnline = true;
  Ref<AssetBundleManager> manager;
  Ref<IAssetLoader> loader;
  std::vector<Report> reports;
  std::function<void(const StatusInfo&)> onStatus;  // after each report

 private:
  void OnRequest(const std::string& line) {
    if (!line.starts_with("GET /content/")) return;
    const std::string file = line.substr(line.rfind('/') + 1);
    const std::scoped_lock lock(mutex);
    fetched.push_back(file.substr(0, file.find('_')));
  }

  std::mutex mutex;
  std::vector<std::string> fetched;
  ScratchFolder backendFolder;
  server::Server backend{{.dataFolder = backendFolder.Path(),
                          .contentFolder = content.Served(),
                          .onRequest = [this](const std::string& line) { OnRequest(line); }}};
};

TEST_F(AssetBundleManagerTest, FirstStartFetchesThePackageAndTheSecondNothing) {
  ASSERT_EQ(Start(), State::Ready);
  EXPECT_EQ(activatedFrame, Time::FrameCount());
  EXPECT_THAT(TakeFetched(), ElementsAre(Catalogue, "start"));
  EXPECT_TRUE(std::ranges::is_sorted(reports, {}, &Report::progress));
  EXPECT_EQ(reports.back().progress, 1);
  for (State state : {State::CheckingAssets, State::DownloadingAssetPackages, State::UpdatingAssets}) {
    EXPECT_GT(std::ranges::count(reports, state, &Report::state), 0);
  }
  EXPECT_TRUE(RunUntil([] { return std::filesystem::is_empty(Profile::TemporaryFolder()); }));

  ASSERT_EQ(Start(), State::Ready);
  EXPECT_EQ(Read("one"), "first one");
  EXPECT_EQ(Read("TWO"), "first two");
  EXPECT_THAT(TakeFetched(), IsEmpty());
}

TEST_F(AssetBundleManagerTest, StartsInTheFrameInWhichTheRequirementsGetReadyAfterItHasLooked) {
  ASSERT_EQ(Start(), State::Ready);
  AtLevelOne::isReady = false;
  Begin();
  Step();
  int readyFrame = -1;
  // Started after the manager's start, it runs after it in each frame.
  engine::Run(lifetime, [](Ref<NimbCore::NimbManager> nimb, int* frame) -> Routine {
    co_await Until([nimb] { return nimb->IsReady(); });
    co_await NextFrame();
    AtLevelOne::isReady = true;
    *frame = Time::FrameCount();
  }(ProjectContext::Get()->Resolve<NimbCore::NimbManager>(), &readyFrame));
  EXPECT_TRUE(RunUntil([&] { return manager->IsReady(); }));
  EXPECT_EQ(Time::FrameCount(), readyFrame);
}

TEST_F(AssetBundleManagerTest, AFirstStartFetchesTheCatalogueWhileTheRequirementsAreNotReady) {
  // As on a first start, where the data store that they read waits for the save from the backend.
  AtLevelOne::isReady = false;
  Begin();
  EXPECT_TRUE(RunUntil([&] { return !TakeFetched().empty(); }));
  Step(3);
  EXPECT_THAT(TakeFetched(), IsEmpty());
  EXPECT_FALSE(manager->IsReady());
  AtLevelOne::isReady = true;
  EXPECT_TRUE(RunUntil([&] { return manager->IsReady(); }));
  EXPECT_THAT(TakeFetched(), ElementsAre("start"));
}

TEST_F(AssetBundleManagerTest, ABundleThatNoPackageHoldsIsFetchedBesideThePackage) {
  content.Write("settings/three.txt", "first three");
  content.Write("bundles.xml", R"(<Bundles>
    <Package name="start"><Bundle name="one" from="settings/one"/><Bundle name="two" from="settings/two"/></Package>
    <Bundle name="three" from="settings/three"/>
  </Bundles>)");
  content.Pack();
  Begin();
  std::map<std::string, int> fetchedIn;
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& name : TakeFetched()) fetchedIn.emplace(name, Time::FrameCount());
    return manager->IsReady();
  }));
  EXPECT_THAT(fetchedIn, ElementsAre(testing::Key(Catalogue), testing::Key("start"), testing::Key("three")));
  EXPECT_EQ(fetchedIn["three"], fetchedIn["start"]);
  EXPECT_EQ(Read("three"), "first three");
  EXPECT_EQ(Read("two"), "first two");
}

// Loading goes first, as under the title, for as long as it lives.
struct LoadingFirst {
  LoadingFirst() { Application::SetBackgroundLoadingPriority(ThreadPriority::High); }
  LoadingFirst(const LoadingFirst&) = delete;
  LoadingFirst& operator=(const LoadingFirst&) = delete;
  ~LoadingFirst() { Application::SetBackgroundLoadingPriority(before); }

  ThreadPriority before = Application::BackgroundLoadingPriority();
};

// The clean-up waits for the new bundles to reach the disk, and for loading no longer to go first, as it
// does under the title until the café is ready.
TEST_F(AssetBundleManagerTest, ARepublishedBundleAloneIsFetchedAndItsOldVersionLeavesTheCache) {
  ASSERT_EQ(Start(), State::Ready);
  BundleCache::Store({"retired", {1, 2}}, "bytes");
  content.Write("settings/two.txt", "second two");
  content.Pack();

  const LoadingFirst loadingFirst;
  ASSERT_EQ(Start(), State::Ready);
  EXPECT_EQ(Read("two"), "second two");
  EXPECT_THAT(TakeFetched(), ElementsAre(Catalogue, "two"));
  File::AwaitWrites();
  Step(2);
  EXPECT_EQ(BundleCache::Versions("two").size(), 2);
  Application::SetBackgroundLoadingPriority(loadingFirst.before);
  Step(2);
  for (const char* name : {Catalogue, "one", "two"}) EXPECT_EQ(BundleCache::Versions(name).size(), 1) << name;
  EXPECT_THAT(BundleCache::Versions("retired"), IsEmpty());
}

// A write on its way to the disk that the disk takes only once it is let go: the draft that the writer opens
// is a pipe, whose opening waits for a reader, and whose flush then fails, which the writer logs. Not let go
// within `longest`, it lets itself go, so that a frame that waits for the writer still ends.
class HeldWrite {
 public:
  HeldWrite(const std::filesystem::path& file, std::chrono::milliseconds longest)
      : draft(file.string() + ".tmp") {
    File::CreateFolder(file.parent_path());
    if (mkfifo(draft.c_str(), 0600) != 0) throw std::system_error(errno, std::generic_category(), "mkfifo");
    File::WriteInBackground(file, "held");
    written = File::WritesHandedOver();
    watchdog = std::thread([this, longest] {
      std::unique_lock lock(mutex);
      if (changed.wait_for(lock, longest, [this] { return reader >= 0; })) return;
      wasLetGoByItself = true;
      OpenReader();
    });
  }
  HeldWrite(const HeldWrite&) = delete;
  HeldWrite& operator=(const HeldWrite&) = delete;
  ~HeldWrite() { LetGo(); }

  // Returns once the writer is past it.
  void LetGo() {
    if (!watchdog.joinable()) return;
    {
      const std::scoped_lock lock(mutex);
      if (reader < 0) OpenReader();
    }
    changed.notify_all();
    watchdog.join();
    File::AwaitWritten(written);
    close(reader);  // only now: a pipe written with nobody reading it would end the process
  }

  bool WasLetGoByItself() {
    const std::scoped_lock lock(mutex);
    return wasLetGoByItself;
  }

 private:
  // Opened without waiting for a writer, it lets the writer's opening go on.
  void OpenReader() { reader = open(draft.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

  std::string draft;
  std::uint64_t written = 0;
  std::mutex mutex;
  std::condition_variable changed;
  int reader = -1;
  bool wasLetGoByItself = false;
  std::thread watchdog;
};

// A save handed to the writer while the café starts, still on its way to the disk once loading no longer
// goes first, holds the clean-up back by whole frames: no frame waits for the disk to take it.
TEST_F(AssetBundleManagerTest, TheCleanUpWaitsForAWriteOnItsWayFrameByFrame) {
  ASSERT_EQ(Start(), State::Ready);
  BundleCache::Store({"retired", {1, 2}}, "bytes");
  const LoadingFirst loadingFirst;
  ASSERT_EQ(Start(), State::Ready);
  File::AwaitWrites();
  Step(2);  // the clean-up waits for loading no longer to go first
  const auto retired = BundleCache::Folder() / "retired" / Hash128{1, 2}.ToString();
  ASSERT_TRUE(std::filesystem::exists(retired));

  HeldWrite save(Profile::PersistentFolder() / "held", std::chrono::seconds(2));
  Application::SetBackgroundLoadingPriority(loadingFirst.before);
  Step(3);
  EXPECT_FALSE(save.WasLetGoByItself());
  EXPECT_TRUE(std::filesystem::exists(retired));

  save.LetGo();
  Step(2);
  EXPECT_THAT(TakeLog(LogType::Error), Contains(HasSubstr("held.tmp")));
  EXPECT_FALSE(std::filesystem::exists(retired));
}

TEST_F(AssetBundleManagerTest, BundlesArriveSinglyWhenThePackageIsMissingOrUnreadable) {
  for (const bool isMissing : {false, true}) {
    isMissing ? File::Delete(content.FileOf("start")) : File::Write(content.FileOf("start"), "not a zip");
    BundleCache::Clear();
    ASSERT_EQ(Start(), State::Ready);
    EXPECT_THAT(TakeFetched(), ElementsAre(Catalogue, "start", "one", "two"));
    EXPECT_EQ(Read("two"), "first two");
  }
}

// The package is read on another thread while the frame that received it is drawn, and its bundles are cached
// from the next frame on, in its order; a damaged entry is refused there, and its bundle and those after it
// are fetched singly.
TEST_F(AssetBundleManagerTest, APackageIsReadOutsideTheFrameThatReceivedItAndADamagedOneIsStillRefused) {
  Begin();
  int receivedFrame = -1;
  std::vector<std::pair<int, int>> cachedInFrame;  // of the bundles handed to the cache so far
  EXPECT_TRUE(RunUntil([&] {
    if (receivedFrame < 0 && manager->Status.DownloadedZipFileSize > 0) receivedFrame = Time::FrameCount();
    if (cachedInFrame.empty() || cachedInFrame.back().second != manager->Status.CachedZipFile)
      cachedInFrame.emplace_back(Time::FrameCount(), manager->Status.CachedZipFile);
    return manager->IsReady();
  }));
  ASSERT_GT(receivedFrame, 0);
  EXPECT_EQ(cachedInFrame.back().second, 2);
  for (const auto& [frame, count] : cachedInFrame) {
    if (count > 0) EXPECT_EQ(frame, receivedFrame + 1) << count << " cached";
  }
  EXPECT_THAT(TakeFetched(), ElementsAre(Catalogue, "start"));

  const std::string whole = File::Read(content.FileOf("start"));
  const auto second = whole.find("two.standard");
  ASSERT_NE(second, whole.npos);
  std::string damaged = whole;
  damaged[second + 40] ^= 0x10;  // within the second entry's bytes
  File::Write(content.FileOf("start"), damaged);
  BundleCache::Clear();
  ASSERT_EQ(Start(), State::Ready);
  EXPECT_THAT(TakeFetched(), ElementsAre(Catalogue, "start", "two"));
  EXPECT_EQ(Read("one"), "first one");
  EXPECT_EQ(Read("two"), "first two");
  for (const char* name : {"one", "two"})
    EXPECT_EQ(File::Read(CachedFile(name)), File::Read(content.FileOf(name))) << name;
}

TEST_F(AssetBundleManagerTest, ADamagedDownloadIsNeverCachedAndStopsAStrictStart) {
  File::Delete(content.FileOf("start"));
  Damage(content.FileOf("two"));
  EXPECT_EQ(Start(), State::Error);
  EXPECT_FALSE(manager->IsReady());
  EXPECT_THAT(BundleCache::Versions("two"), IsEmpty());

  settings.IsStrictMode = false;
  EXPECT_EQ(Start(), State::Ready);
  EXPECT_THAT(manager->Status.DownloadFailedBundleList, ElementsAre("two"));
}

TEST_F(AssetBundleManagerTest, ADamagedCacheEntryIsFetchedAnew) {
  ASSERT_EQ(Start(), State::Ready);
  File::Truncate(CachedFile(Catalogue), 100);
  File::Write(CachedFile("two"), File::Read(CachedFile("one")));

  ASSERT_EQ(Start(), State::Ready);
  EXPECT_EQ(Read("two"), "first two");
  EXPECT_THAT(TakeFetched(), ElementsAre(Catalogue, "two"));
  EXPECT_EQ(File::Read(CachedFile("two")), File::Read(content.FileOf("two")));
}

// A later start reads the cached bundles of the package that it needs not fetch ahead of their loads, which
// take what was read, with the checks of a load: one found damaged is fetched anew.
TEST_F(AssetBundleManagerTest, ALaterStartReadsThePackagesCachedBundlesAheadWithTheirChecks) {
  ASSERT_EQ(Start(), State::Ready);
  File::Write(CachedFile("two"), File::Read(CachedFile("one")));
  File::AwaitWrites();
  Loop::Shutdown();  // a later run, which has stored none of them
  PackedContent::MountBuiltIn();

  ASSERT_EQ(Start(), State::Ready);
  BundleCache::AwaitReadAhead();
  std::ofstream(CachedFile("one"), std::ios::binary | std::ios::trunc) << "changed after it was read";
  EXPECT_EQ(Read("one"), "first one");
  EXPECT_EQ(Read("two"), "first two");
  EXPECT_THAT(TakeFetched(), ElementsAre("two"));
}

// The cached bundles that one scene switch let go are read ahead at the next, which most often brings them
// back, as the café comes back after a level; their loads take what was read, with the checks of a load.
TEST_F(AssetBundleManagerTest, TheCachedBundlesThatASwitchLetGoAreReadAheadAtTheNext) {
  ASSERT_EQ(Start(), State::Ready);
  File::AwaitWrites();
  Loop::Shutdown();  // a later run, which has stored none of them
  PackedContent::MountBuiltIn();
  ASSERT_EQ(Start(), State::Ready);
  EXPECT_EQ(Read("one"), "first one");
  manager->UnloadUnusedAssetBundles();  // into a level
  manager->UnloadUnusedAssetBundles();  // and back
  BundleCache::AwaitReadAhead();
  std::ofstream(CachedFile("one"), std::ios::binary | std::ios::trunc) << "changed after it was read";
  EXPECT_EQ(Read("one"), "first one");
  EXPECT_THAT(TakeFetched(), IsEmpty());
}

TEST_F(AssetBundleManagerTest, EndsInErrorWithTheContentServerDown) {
  settings.Url = "http://127.0.0.1:1/";
  for (const bool bypass : {false, true}) {
    settings.BypassDownloaderHash = bypass;
    EXPECT_EQ(Start(), State::Error);
    EXPECT_THAT(TakeLog(LogType::Error), Contains(HasSubstr(bypass ? "Failed to bypass downloader hash"
                                                                   : "Asset downloader is null or empty")));
  }
}

TEST_F(AssetBundleManagerTest, AVersionSettingThatNamesNoHashIsAnErrorUnlessBypassed) {
  for (const char* setting : {"not json", "[1]", "7", R"({"Android":5})", R"({"iOS":"ab"})"}) {
    File::Write(content.Served() / "version.json", setting);
    EXPECT_EQ(Start(), State::Error) << setting;
    EXPECT_THAT(TakeLog(LogType::Error), Contains(HasSubstr("Cannot found main downloader hash"))) << setting;
  }
  settings.BypassDownloaderHash = true;
  EXPECT_EQ(Start(), State::Ready);
}

TEST_F(AssetBundleManagerTest, WithoutANetworkOnlyAKnownVersionStarts) {
  isOnline = false;
  EXPECT_EQ(Start(), State::Error);
  EXPECT_THAT(TakeLog(LogType::Error), Contains(HasSubstr("Online required for settings update")));

  isOnline = true;
  ASSERT_EQ(Start(), State::Ready);
  content.Write("settings/two.txt", "second two");
  content.Pack();
  isOnline = false;
  ASSERT_EQ(Start(), State::Ready);
  EXPECT_EQ(Read("two"), "first two");

  BundleCache::Clear();
  TakeLog(LogType::Error);
  EXPECT_EQ(Start(), State::Error);
  EXPECT_THAT(TakeLog(LogType::Error),
              AllOf(Contains(HasSubstr("Asset downloader cannot be downloaded. No internet connection")),
                    Contains(HasSubstr("Asset downloader is null or empty"))));
}

TEST_F(AssetBundleManagerTest, ACacheFromBeforeTheVersionLimitIsCleared) {
  ASSERT_EQ(Start(), State::Ready);
  for (const auto& [version, files] : {std::pair{"1.14.0", 0}, {"1.13.9", 2}}) {
    Preferences::SetString(AssetBundleManager::PrefLastOpenedVersion, version);
    ASSERT_EQ(Start(), State::Ready);
    EXPECT_EQ(TakeFetched().size(), files) << version;
  }
}

TEST_F(AssetBundleManagerTest, NamesFromTheServerNeverReachOutOfTheirFolders) {
  const auto victim = Profile::PersistentFolder() / "save";
  File::Write(victim, "precious");
  Tamper([&](AssetDownloaderCollection& catalogue) {
    catalogue.AssetDownloaders[0].FileName = victim.lexically_relative(Profile::TemporaryFolder());
    catalogue.AssetPackageDownloaders[0].PackageContents[0] = catalogue.AssetDownloaders[0];
    catalogue.AssetDownloaders[2].Name = "../later";
  });
  settings.IsStrictMode = false;

  ASSERT_EQ(Start(), State::Ready);
  EXPECT_EQ(Read("one"), "none");
  EXPECT_EQ(Read("../later"), "none");
  EXPECT_EQ(Read("two"), "first two");
  EXPECT_EQ(File::Read(victim), "precious");
  EXPECT_FALSE(std::filesystem::exists(Profile::PersistentFolder() / "later"));
}

TEST_F(AssetBundleManagerTest, ABundleThatIsNotNeededYetComesOnceThroughTheQueue) {
  ASSERT_EQ(Start(), State::Ready);
  std::vector<std::string> missing;
  EXPECT_TRUE(loader->IsRequiredBundlesCached({RequirementType::Episode, 0, 1}, missing));
  EXPECT_FALSE(loader->IsRequiredBundlesCached({RequirementType::Episode, 0, 2}, missing));
  EXPECT_THAT(missing, ElementsAre("later"));
  TakeFetched();
  reports.clear();

  bool isPrefetched = false;
  loader->PrefetchAssetBundle(lifetime, "later", [&](bool loaded) { isPrefetched = loaded; });
  EXPECT_EQ(manager->Status.GetProgress(), 0);
  EXPECT_EQ(Read("later"), "first later");
  EXPECT_TRUE(isPrefetched);
  EXPECT_TRUE(loader->IsBundleCached("later"));
  EXPECT_THAT(TakeFetched(), ElementsAre("later"));
  EXPECT_TRUE(reports.front().isQueueRunning);
  EXPECT_FALSE(reports.back().isQueueRunning);
}

// A bundle asked for while the queue's last load runs starts it again, with a progress of its own, and so
// does one asked for on hearing that the queue has ended.
TEST_F(AssetBundleManagerTest, TheQueueStartsAgainForABundleAskedWhileItsLastLoadRunsOrAtItsEnd) {
  for (const std::string name : {"after", "last"})
    content.Write("settings/" + name + ".txt", "first " + name);
  content.Write("bundles.xml", R"(<Bundles>
    <Bundle name="one" from="settings/one"/>
    <Bundle name="later" from="settings/later" prefetch="Level 9"/>
    <Bundle name="after" from="settings/after" prefetch="Level 9"/>
    <Bundle name="last" from="settings/last" prefetch="Level 9"/>
  </Bundles>)");
  content.Pack();
  ASSERT_EQ(Start(), State::Ready);

  const StatusInfo& status = manager->Status;
  std::optional<std::int64_t> heardSpan;  // of the queue whose end was heard first
  bool isLastLoaded = false;
  onStatus = [&](const StatusInfo& heard) {
    if (heard.IsDownloadQueueRunning() || heardSpan) return;
    heardSpan = heard.RequestedBundleFileSize - heard.QueueStartedFileSize;
    loader->PrefetchAssetBundle(lifetime, "last", [&](bool loaded) { isLastLoaded = loaded; });
  };
  loader->PrefetchAssetBundle(lifetime, "later", [](bool) {});
  EXPECT_TRUE(RunUntil([&] { return status.ActiveDownloadCount > 0; }));
  reports.clear();
  EXPECT_EQ(Read("after"), "first after");
  EXPECT_TRUE(RunUntil([&] { return isLastLoaded && !status.IsDownloadQueueRunning(); }));

  const auto catalogue = Bundle::Open(content.FileOf(Catalogue))->Load<AssetDownloaderCollection>(Catalogue);
  EXPECT_EQ(heardSpan, catalogue->GetAssetDownloader("after", "standard")->FileSize);
  onStatus = nullptr;
  EXPECT_TRUE(loader->IsBundleCached("later"));
  EXPECT_EQ(std::ranges::count_if(reports, [](const Report& report) { return !report.isQueueRunning; }), 2);
}

TEST_F(AssetBundleManagerTest, EveryRequestIsAnsweredAndAFailedBundleStaysFailed) {
  ASSERT_EQ(Start(), State::Ready);
  TakeFetched();
  File::Delete(content.FileOf("later"));
  for (const char* bundle : {"", "unknown", "later", "later"}) EXPECT_EQ(Read(bundle), "none") << bundle;
  EXPECT_THAT(TakeFetched(), ElementsAre("later", "later", "later"));
}

TEST_F(AssetBundleManagerTest, WhatALoadedBundleHoldsIsAnsweredAtOnceAndFromABundleReadForItInALaterFrame) {
  ASSERT_EQ(Start(), State::Ready);
  std::vector<std::string> answers;
  const auto ask = [&](const std::string& name) {
    loader->LoadAsset<TextAsset>(lifetime, "two", name,
                                 [&](auto asset) { answers.push_back(asset ? asset->text : "none"); });
  };
  ask("two");
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_TRUE(RunUntil([&] { return !answers.empty(); }));
  loader->LoadAllAssets<TextAsset>(
      lifetime, "two", [&](const auto& all) { answers.push_back(fmt::format("{} of them", all.size())); });
  ask("absent");
  EXPECT_THAT(answers, ElementsAre("first two", "1 of them", "none"));
}

// Where frames are timed, what was asked of a bundle read for it is built in a frame that has room for it:
// not in one that other work has held past the share already, unless it has waited three frames for one.
TEST_F(AssetBundleManagerTest, WhereFramesAreTimedABuildWaitsForAFrameWithRoomForAFewFramesAtMost) {
  ASSERT_EQ(Start(), State::Ready);
  CountWallTimeInFrames(true);
  const struct Untimed {
    ~Untimed() { CountWallTimeInFrames(false); }
  } untimed;
  // busy frames after the bundle's arrival -> frames from the arrival to the answer
  for (const auto [busyFrames, answeredAfter] : {std::pair(0, 1), std::pair(2, 3), std::pair(6, 4)}) {
    manager->UnloadUnusedAssetBundles();
    int arrived = -1;
    int answered = -1;
    // Started first, it runs first in each frame.
    engine::Run(lifetime, [](const int* arrived, int busyFrames) -> Routine {
      while (*arrived < 0 || Time::FrameCount() <= *arrived + busyFrames) {
        if (*arrived >= 0 && Time::FrameCount() > *arrived)
          std::this_thread::sleep_for(std::chrono::milliseconds(10));
        co_await NextFrame();
      }
    }(&arrived, busyFrames));
    loader->LoadAsset<TextAsset>(lifetime, "two", "two", [&](auto asset) {
      EXPECT_EQ(asset->text, "first two");
      answered = Time::FrameCount();
    });
    loader->GetAssetBundle(lifetime, "two", "test", [&](auto) { arrived = Time::FrameCount(); });
    ASSERT_TRUE(RunUntil([&] { return answered >= 0; }));
    loader->UnlockAssetBundle("two", "test");
    EXPECT_GE(arrived, 0);
    EXPECT_EQ(answered - arrived, answeredAfter) << busyFrames << " busy frames";
  }
}

// Where frames are timed while loading goes first, what an answer sets off is work that can wait: one given
// in a frame that such work has held past its share waits for the next, and one given in a frame with room
// for it comes at once, as before.
TEST_F(AssetBundleManagerTest, WhereFramesAreTimedWhileLoadingGoesFirstAnAnswerWaitsForAFrameWithRoom) {
  ASSERT_EQ(Start(), State::Ready);
  ASSERT_EQ(Read("two"), "first two");  // loaded, so that nothing but the frame keeps its answer waiting
  CountWallTimeInFrames(true);
  const struct Restored {
    ~Restored() {
      CountWallTimeInFrames(false);
      Application::SetBackgroundLoadingPriority(before);
    }
    ThreadPriority before = Application::BackgroundLoadingPriority();
  } restored;
  Application::SetBackgroundLoadingPriority(ThreadPriority::High);
  for (const auto [heldMilliseconds, framesLater] : {std::pair(0, 0), std::pair(10, 1)}) {
    Step();
    FrameSlice::Take(0.005);
    std::this_thread::sleep_for(std::chrono::milliseconds(heldMilliseconds));
    const int asked = Time::FrameCount();
    int answered = -1;
    loader->GetAssetBundle(lifetime, "two", "test", [&](auto) { answered = Time::FrameCount(); });
    for (int frame = 0; frame < framesLater && answered < 0; ++frame) Step();
    EXPECT_EQ(answered, asked + framesLater) << heldMilliseconds << " ms held";
    loader->UnlockAssetBundle("two", "test");
  }
}

TEST_F(AssetBundleManagerTest, KeysHoldABundleAndItsAssetsOutliveIt) {
  ASSERT_EQ(Start(), State::Ready);
  std::shared_ptr<Bundle> bundle;
  loader->GetAssetBundle(lifetime, "one", "key", [&](auto loaded) { bundle = loaded; });
  loader->LockAssetBundle("one", "key");
  EXPECT_EQ(Read("one"), "first one");
  const auto asset = bundle->Load<TextAsset>("one");

  for (const bool staysLoaded : {true, false}) {
    loader->UnlockAssetBundle("one", "key");
    manager->UnloadUnusedAssetBundles();
    EXPECT_EQ(bundle->Contains("one"), staysLoaded);
  }
  EXPECT_EQ(asset->text, "first one");
  EXPECT_EQ(Read("one"), "first one");
}

TEST_F(AssetBundleManagerTest, ShippedBundlesAreNotDownloaded) {
  content.Write("bundles.xml", R"(<Bundles>
    <Bundle name="one" from="settings/one" shipped="true"/><Bundle name="two" from="settings/two"/>
  </Bundles>)");
  content.Pack();
  const auto programStreaming = PackedContent::Folder() / PackedContent::streamingFolder;
  settings.StreamingFolder =
      (content.Output() / PackedContent::streamingFolder).lexically_relative(programStreaming) / "";

  settings.UseOnlyStreamingAsset = true;
  ASSERT_EQ(Start(), State::OnlyStreaming);
  EXPECT_EQ(Read("one"), "first one");
  EXPECT_EQ(Read("two"), "none");
  EXPECT_THAT(TakeFetched(), IsEmpty());

  BundleCache::Clear();
  settings.UseOnlyStreamingAsset = false;
  ASSERT_EQ(Start(), State::Ready);
  EXPECT_THAT(TakeFetched(), ElementsAre(Catalogue, "two"));
  EXPECT_TRUE(loader->IsBundleCached("one"));
}

}  // namespace
