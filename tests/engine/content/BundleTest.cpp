#include "engine/content/Bundle.h"

#include <pthread.h>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <semaphore>
#include <thread>

#include "engine/Application.h"
#include "engine/Loop.h"
#include "engine/base/FrameTiming.h"
#include "engine/content/BundleCache.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/Template.h"
#include "engine/storage/File.h"
#include "engine/storage/ZipReader.h"

#include "engine/content/TextAsset.h"
#include "packer/Archives.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace engine;
using BundleTest = EngineTest;

std::string Pack(std::initializer_list<std::string> paths,
                 packer::Compression compression = packer::Compression::WhereItHelps) {
  packer::Items items;
  for (const std::string& path : paths)
    items.push_back({{packer::kinds::TextAsset, path, ".txt"}, "the text of " + path});
  return packer::BundleArchive("texts", items).Bytes(compression);
}

Routine Answer(std::shared_ptr<BundleRequest> request, Action<> then) {
  co_await request->Send();
  then();
}

TEST_F(BundleTest, FindsAnAssetByBareNameFileNameOrPath) {
  const auto bundle = Bundle::FromBytes(Pack({"a/b/Level", "left/twin", "right/twin"}));
  const auto level = bundle->Load<TextAsset>("a/b/Level");
  ASSERT_TRUE(level);
  for (const char* name : {"Level", "level.txt", "A/B/LEVEL.txt", "Prefabs/Level"})
    EXPECT_EQ(bundle->Load<TextAsset>(name), level) << name;
  EXPECT_FALSE(bundle->Find("Sprite", "Level"));
  EXPECT_FALSE(bundle->Contains("twin"));
  EXPECT_EQ(bundle->Load<TextAsset>("right/twin")->text, "the text of right/twin");
  EXPECT_EQ(bundle->FindAll("TextAsset", "left/").size(), 1);

  bundle->Unload();
  EXPECT_FALSE(bundle->Contains("Level"));
  EXPECT_EQ(level->text, "the text of a/b/Level");
}

TEST_F(BundleTest, NoDamagedByteOrLostEndGoesUnnoticedAndChangesAnAsset) {
  const std::string whole = Pack({"one", "two"});
  for (size_t at = 0; at < whole.size(); ++at) {
    EXPECT_ANY_THROW(Bundle::FromBytes(whole.substr(0, at))) << at;
    std::string damaged = whole;
    damaged[at] ^= 0x10;
    std::shared_ptr<Bundle> bundle;
    try {
      bundle = Bundle::FromBytes(damaged);
    } catch (const std::exception&) {
      continue;
    }
    for (const std::string name : {"one", "two"}) {
      const auto asset = bundle->Load<TextAsset>(name);
      EXPECT_TRUE(asset && asset->text == "the text of " + name) << at;
    }
  }
}

// A bundle is checked as it arrives. Loaded again in the run that stored it, it is not read through a second
// time; the next run checks it anew, and lets a damaged one go.
TEST_F(BundleTest, ACachedBundleIsCheckedOnceARun) {
  const std::string whole = Pack({"one"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  BundleCache::Store(version, whole);
  File::AwaitWrites();
  const std::filesystem::path file = BundleCache::Folder() / version.name / version.hash.ToString();
  std::string damaged = File::Read(file);
  const size_t text = damaged.find("the text of one");
  ASSERT_NE(text, damaged.npos);
  damaged[text] ^= 0x10;
  File::Write(file, damaged);

  EXPECT_TRUE(BundleCache::Load(version));
  Loop::Shutdown();
  EXPECT_FALSE(BundleCache::Load(version));
  EXPECT_FALSE(BundleCache::Contains(version));
}

// A catalogue lists each bundle with the checksum and the size of its file, which a bundle from a file or
// from the cache need not have: bytes that have them have their assets checked as they are read, as a
// download checked against them has, and any others every asset at once, as before. So an asset damaged in
// bytes that the catalogue lists as they are lets the bundle open, and damage that the catalogue does not
// list keeps it out.
TEST_F(BundleTest, BytesOfTheListedChecksumHaveTheirAssetsCheckedAsTheyAreReadAndOthersAtOnce) {
  const std::string whole = Pack({"one", "two"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  std::string damaged = whole;
  ASSERT_NE(whole.find("the text of two"), whole.npos);
  damaged[whole.find("the text of two")] ^= 0x10;
  const struct {
    std::string bytes;
    std::uint32_t listedCrc;
    bool opens;
  } cases[] = {
      {damaged, Crc32(damaged), true}, {damaged, Crc32(whole), false}, {whole, Crc32(whole) ^ 1, true}};
  const std::filesystem::path file = BundleCache::Folder() / "loose.bundle";
  for (const auto& [bytes, listedCrc, opens] : cases) {
    const auto size = std::ssize(bytes);
    File::Write(file, bytes);
    const auto request = std::make_shared<BundleRequest>(
        "file://" + file.string(), BundleRequest::Options{.crc = listedCrc, .size = size, .isStrict = false});
    engine::Run(lifetime, Answer(request, [] {}));
    EXPECT_EQ(request->Result() != nullptr, opens) << "from a file, listed with " << listedCrc;
    if (request->Result()) EXPECT_EQ(request->Result()->Load<TextAsset>("one")->text, "the text of one");

    BundleCache::Store(version, bytes);
    File::AwaitWrites();
    Loop::Shutdown();  // a later run, which checks what an earlier one stored
    const auto cached = BundleCache::Load(version, listedCrc, size);
    EXPECT_EQ(cached != nullptr, opens) << "from the cache, listed with " << listedCrc;
    EXPECT_EQ(BundleCache::Contains(version), opens);
  }
}

// A cached bundle read ahead on a thread is answered from what was read there, not from the file, and with
// the checks of a load: damaged where the listed checksum shows it, it is refused and deleted; damaged in an
// asset under its own checksum, it opens and that asset is refused as it is read.
TEST_F(BundleTest, ALoadTakesWhatWasReadAheadOfTheCacheWithTheChecksOfALoad) {
  const std::string whole = Pack({"one", "two"}, packer::Compression::None);
  std::string damaged = whole;
  damaged[whole.find("the text of two")] ^= 0x10;
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  const std::filesystem::path file = BundleCache::Folder() / version.name / version.hash.ToString();
  const struct {
    std::string bytes;
    std::uint32_t listedCrc;
    bool opens;
    bool isTwoWhole;
  } cases[] = {{whole, Crc32(whole), true, true},
               {damaged, Crc32(whole), false, false},
               {whole, Crc32(whole) ^ 1, true, true},
               {damaged, Crc32(damaged), true, false}};
  for (const auto& [bytes, listedCrc, opens, isTwoWhole] : cases) {
    const auto size = std::ssize(bytes);
    BundleCache::Store(version, bytes);
    File::AwaitWrites();
    Loop::Shutdown();  // a later run
    BundleCache::ReadAhead({{version, listedCrc, size}});
    BundleCache::AwaitReadAhead();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "changed after it was read";

    const auto cached = BundleCache::Load(version, listedCrc, size);
    ASSERT_EQ(cached != nullptr, opens) << "listed with " << listedCrc;
    EXPECT_EQ(BundleCache::Contains(version), opens);
    if (!cached) continue;
    EXPECT_EQ(cached->Load<TextAsset>("one")->text, "the text of one");
    EXPECT_EQ(cached->Load<TextAsset>("two") != nullptr, isTwoWhole);
    EXPECT_FALSE(BundleCache::Load(version, listedCrc, size)) << "taken once: the next load reads the file";
  }
}

// Bytes checked as they were read against a checksum of the whole, as an entry of a package is, need no pass
// of it again: that checksum stands for theirs, and only for those very bytes, not a copy of them; and they
// need not be opened again either.
TEST_F(BundleTest, BytesCheckedAsTheyWereReadOpenAsTheChecksumNotedForThemSays) {
  const std::string whole = Pack({"one", "two"}, packer::Compression::None);
  std::string damaged = whole;
  damaged[whole.find("the text of two")] ^= 0x10;
  const auto open = [&](const std::shared_ptr<const std::string>& bytes) -> std::shared_ptr<Bundle> {
    try {
      return Bundle::FromListedBytes(bytes, Crc32(whole), std::ssize(whole));
    } catch (const std::exception&) {
      return nullptr;
    }
  };
  for (const bool isNotedAsListed : {true, false}) {
    const auto bytes = std::make_shared<const std::string>(damaged);
    Bundle::NoteChecksum(bytes, isNotedAsListed ? Crc32(whole) : Crc32(whole) ^ 1);
    EXPECT_FALSE(open(std::make_shared<const std::string>(damaged))) << "a copy is read through";
    const auto bundle = open(bytes);
    ASSERT_EQ(bundle != nullptr, isNotedAsListed);
    if (!bundle) continue;
    EXPECT_EQ(bundle->Load<TextAsset>("one")->text, "the text of one");
    EXPECT_FALSE(bundle->Load<TextAsset>("two")) << "damage in an asset is still found as it is read";
  }

  // What they were opened as is answered once, and only when the checksums agree; forgotten, they are read
  // through.
  for (const bool isNotedAsListed : {true, false}) {
    const auto bytes = std::make_shared<const std::string>(whole);
    const auto opening = Bundle::FromWholeBytes(bytes);
    Bundle::NoteChecksum(bytes, isNotedAsListed ? Crc32(whole) : Crc32(whole) ^ 1, opening);
    EXPECT_EQ(open(bytes) == opening, isNotedAsListed);
    EXPECT_NE(open(bytes), opening) << "once";
  }
  const auto bytes = std::make_shared<const std::string>(damaged);
  Bundle::NoteChecksum(bytes, Crc32(whole), Bundle::FromWholeBytes(bytes));
  Bundle::ForgetChecksum(bytes);
  EXPECT_FALSE(open(bytes));
}

// A bundle read from a file, as one taken from a package, is most often handed to nobody and then asked of
// the cache: that first load opens it again, sharing its index, even once the first opening is unloaded, and
// the next load reads it anew.
TEST_F(BundleTest, TheFirstLoadOfABundleCachedFromAFileOpensItAgain) {
  const std::string whole = Pack({"one"});
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  const std::filesystem::path file = BundleCache::Folder() / "loose.bundle";
  File::Write(file, whole);
  const auto request = std::make_shared<BundleRequest>(
      "file://" + file.string(), BundleRequest::Options{.cacheAs = version, .isStrict = false});
  engine::Run(lifetime, Answer(request, [] {}));
  const std::shared_ptr<Bundle> original = request->Result();
  ASSERT_TRUE(original);

  const auto first = BundleCache::Load(version);
  ASSERT_TRUE(first);
  EXPECT_EQ(&first->Entries(), &original->Entries());
  original->Unload();
  ASSERT_TRUE(first->Load<TextAsset>("one"));
  EXPECT_EQ(first->Load<TextAsset>("one")->text, "the text of one");
  const auto second = BundleCache::Load(version);
  ASSERT_TRUE(second);
  EXPECT_NE(&second->Entries(), &first->Entries());
  EXPECT_EQ(second->Load<TextAsset>("one")->text, "the text of one");
}

// A program that forks runs of the game opens a bundle once, ahead of them. Each run that gets the same bytes
// opens a bundle of its own that finds built what was built ahead; bytes that differ in any way are opened
// and checked as ever.
TEST_F(BundleTest, BytesLikeThoseOfASharedBundleOpenWithItsAssetsBuilt) {
  const std::string whole = Pack({"shared/one", "shared/two"}, packer::Compression::None);
  const auto shared = Bundle::Share(whole);
  const auto one = shared->Load<TextAsset>("one");
  ASSERT_TRUE(one);

  const auto opened = Bundle::FromBytes(whole);
  EXPECT_NE(opened, shared);
  EXPECT_EQ(opened->Load<TextAsset>("one"), one);
  const auto two = opened->Load<TextAsset>("two");
  ASSERT_TRUE(two);
  EXPECT_EQ(two->text, "the text of shared/two");
  EXPECT_NE(shared->Load<TextAsset>("two"), two) << "what an opening builds is its own";
  opened->Unload();
  const auto again = Bundle::FromWholeBytes(whole);
  EXPECT_EQ(again->Load<TextAsset>("shared/one"), one)
      << "an opening that is unloaded leaves the others whole";
  EXPECT_NE(again->Load<TextAsset>("two"), two);

  std::string damaged = whole;
  ASSERT_NE(whole.find("the text of shared/two"), whole.npos);
  damaged[whole.find("the text of shared/two")] ^= 0x10;
  EXPECT_ANY_THROW(Bundle::FromBytes(damaged));
  EXPECT_ANY_THROW(Bundle::FromBytes(whole.substr(0, whole.size() - 1)));
}

// Every copy of a template asks for the same assets again; the answer is the one the mounted sources give
// now: the newest source that holds the asset, none once its bundle is unloaded, one built anew once it went.
TEST_F(BundleTest, AnAssetAskedForAgainIsWhatTheMountedSourcesHoldNow) {
  const auto older = Bundle::FromBytes(Pack({"older/Level"}));
  Assets::Mount(older);
  auto first = Assets::Find<TextAsset>("Level");
  ASSERT_TRUE(first);
  EXPECT_EQ(Assets::Find<TextAsset>("Level"), first);

  auto newer = Bundle::FromBytes(Pack({"newer/Level"}));
  Assets::Mount(newer);
  ASSERT_TRUE(Assets::Find<TextAsset>("Level"));
  EXPECT_EQ(Assets::Find<TextAsset>("Level")->text, "the text of newer/Level");
  newer.reset();
  EXPECT_EQ(Assets::Find<TextAsset>("Level"), first);

  const std::weak_ptr<TextAsset> gone = std::exchange(first, nullptr);
  older->ReleaseUnused();
  ASSERT_TRUE(gone.expired());
  const auto rebuilt = Assets::Find<TextAsset>("Level");
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->text, "the text of older/Level");

  older->Unload();
  EXPECT_FALSE(Assets::Find<TextAsset>("Level"))
      << "an unloaded bundle holds nothing, whoever holds its assets";
}

// A request that waits a frame for the bundle read for it has what it asked for parsed on another thread
// meanwhile. What is built from that tree is what Find builds on its own, JSON that is malformed is still
// refused once it is built, a kind that is not JSON is left alone, and a bundle unloaded meanwhile holds
// nothing.
TEST_F(BundleTest, WhatIsParsedAheadIsBuiltAsFindBuildsItAndMalformedJsonIsStillRefused) {
  const packer::Items items = {{{"BundleManifest", "good", ".json"}, R"({"hashes":{"one":"1"}})"},
                               {{"BundleManifest", "malformed", ".json"}, R"({"hashes":{"one":)"},
                               {{packer::kinds::TextAsset, "text", ".txt"}, "a text"}};
  const std::string bytes = packer::BundleArchive("manifests", items).Bytes(packer::Compression::None);
  const auto bundle = Bundle::FromBytes(bytes);
  bundle->ParseAllAhead("BundleManifest");
  bundle->ParseAhead("TextAsset", "text");
  const auto good = bundle->Load<BundleManifest>("good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->hashes.at("one"), "1");
  EXPECT_EQ(bundle->Load<BundleManifest>("good"), good);
  EXPECT_FALSE(bundle->Load<BundleManifest>("malformed"));
  EXPECT_EQ(bundle->Load<TextAsset>("text")->text, "a text");

  const auto unloaded = Bundle::FromBytes(bytes);
  unloaded->ParseAhead("BundleManifest", "good");
  unloaded->Unload();
  EXPECT_FALSE(unloaded->Load<BundleManifest>("good"));
}

// A package's reader opens a bundle and parses it ahead on its thread, and the cache and the load open it
// again from that opening: they build from the trees parsed for it, reading nothing again, even once the
// first is unloaded, and an asset built by one of them is parsed anew by the other.
TEST_F(BundleTest, AnOpeningMadeFromAnotherBuildsFromTheTreesParsedAheadForIt) {
  const packer::Items items = {{{"BundleManifest", "good", ".json"}, R"({"hashes":{"one":"1"}})"},
                               {{"BundleManifest", "other", ".json"}, R"({"hashes":{"two":"2"}})"}};
  const auto zip = std::make_shared<ZipReader>(
      ZipReader::FromBytes(packer::BundleArchive("manifests", items).Bytes(packer::Compression::None)));
  std::atomic<int> reads = 0;
  auto first = std::make_shared<Bundle>(BundleIndex::Parse(zip->Read(BundleIndex::FileName)),
                                        [&](const BundleEntry& entry) {
                                          ++reads;
                                          return zip->Read(entry.FileName());
                                        });
  std::jthread([&] { first->ParseAllAhead("BundleManifest"); }).join();
  ASSERT_EQ(reads, 2);

  const auto second = std::make_shared<Bundle>(*first);
  const auto third = std::make_shared<Bundle>(*second);
  first->Unload();
  const auto good = second->Load<BundleManifest>("good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->hashes.at("one"), "1");
  EXPECT_EQ(third->Load<BundleManifest>("other")->hashes.at("two"), "2");
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(third->Load<BundleManifest>("good")->hashes.at("one"), "1");
  EXPECT_EQ(reads, 3);
}

// The one loading job that may run at the lowest priority, held by a thread of its own for five seconds at
// most, or until it goes.
class HeldTurn {
 public:
  HeldTurn() {
    Application::SetBackgroundLoadingPriority(ThreadPriority::Low);
    while (!isHeld) std::this_thread::yield();
  }
  HeldTurn(const HeldTurn&) = delete;
  HeldTurn& operator=(const HeldTurn&) = delete;
  ~HeldTurn() { leave.release(); }

 private:
  std::binary_semaphore leave{0};
  std::atomic<bool> isHeld = false;
  std::jthread holder{[this] {
    const LoadingJob turn;
    isHeld = true;
    (void)leave.try_acquire_for(std::chrono::seconds(5));
  }};
};

// While it lives, no thread can be made: each would need a stack larger than the address space.
class NoThreads {
 public:
  NoThreads() {
    pthread_getattr_default_np(&before);
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    pthread_attr_setstacksize(&huge, std::size_t(1) << 50);
    pthread_setattr_default_np(&huge);
    pthread_attr_destroy(&huge);
  }
  NoThreads(const NoThreads&) = delete;
  NoThreads& operator=(const NoThreads&) = delete;
  ~NoThreads() {
    pthread_setattr_default_np(&before);
    pthread_attr_destroy(&before);
  }

 private:
  pthread_attr_t before;
};

bool IsPrompt(const std::function<void()>& work) {
  const auto begun = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - begun < std::chrono::seconds(2);
}

// A bundle opened from its file, as the built-in resources are: a record, a text and a text that is damaged
// on the disk, far enough from the archive's index and directory that what opening it read holds none of
// them.
class FileBundle {
 public:
  FileBundle(const std::filesystem::path& folder, std::string_view name) : file(folder / name) {
    const std::string apart(1 << 20, 'x');
    const packer::Items items = {{{packer::kinds::TextAsset, "before", ".txt"}, apart},
                                 {{"BundleManifest", "good", ".json"}, R"({"hashes":{"one":"1"}})"},
                                 {{packer::kinds::TextAsset, "between", ".txt"}, apart},
                                 {{packer::kinds::TextAsset, "text", ".txt"}, "a text"},
                                 {{packer::kinds::TextAsset, "damaged", ".txt"}, "a damaged text"},
                                 {{packer::kinds::TextAsset, "after", ".txt"}, apart}};
    std::string bytes = packer::BundleArchive("ahead", items).Bytes(packer::Compression::None);
    bytes[bytes.find("a damaged text") + 2] ^= 0x10;
    std::ofstream(file, std::ios::binary) << bytes;
    bundle = Bundle::Open(file);
  }

  const std::filesystem::path file;
  std::shared_ptr<Bundle> bundle;
};

// Reads on this thread in `work`, beyond those that counting them makes.
long ReadsIn(const std::function<void()>& work) {
  const long counting = ReadCallsOfAsking();
  const long before = ReadCallsOnThisThread();
  work();
  return ReadCallsOnThisThread() - before - counting;
}

bool WaitsFor(const std::function<bool()>& condition,
              std::chrono::steady_clock::duration longest = std::chrono::seconds(5)) {
  const auto begun = std::chrono::steady_clock::now();
  while (!condition() && std::chrono::steady_clock::now() - begun < longest) std::this_thread::yield();
  return condition();
}

// A record parsed ahead from a bundle's file is read on the parse's thread too: a build in pieces that waits
// for the parse builds it without reading the file on its own thread, which waits for the disk where the
// system no longer holds the file.
TEST_F(BundleTest, ARecordParsedAheadFromABundlesFileIsNotReadOnTheThreadThatAsks) {
  const FileBundle file(profileFolder.Path(), "ahead.bundle");
  const BundleEntry& good = *file.bundle->Locate("BundleManifest", "good");
  std::shared_ptr<BundleManifest> built;
  EXPECT_EQ(ReadsIn([&] {
              file.bundle->ParseAhead("BundleManifest", "good");
              EXPECT_TRUE(WaitsFor([&] { return file.bundle->IsParsed(good); }));
              built = file.bundle->Load<BundleManifest>("good");
            }),
            0);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->hashes.at("one"), "1");
}

// What a build would read of a bundle's file is read ahead on a loading thread, and the build takes it,
// reading nothing on its own thread. A file that the thread could not read is read by the build, which
// refuses it as it would have; one that the reader has not reached yet is read by the build, as without the
// read ahead; and bytes in memory are read already.
TEST_F(BundleTest, WhatIsReadAheadOfABundlesFileIsBuiltFromWhatTheLoadingThreadRead) {
  const FileBundle file(profileFolder.Path(), "ahead.bundle");
  Bundle& bundle = *file.bundle;
  const BundleEntry& text = *bundle.Locate("TextAsset", "text");
  const BundleEntry& damaged = *bundle.Locate("TextAsset", "damaged");
  EXPECT_FALSE(bundle.IsRead(text)) << "nothing asked";
  std::shared_ptr<TextAsset> built;
  EXPECT_EQ(ReadsIn([&] {
              bundle.ReadAhead(text);
              bundle.ReadAhead(damaged);
              EXPECT_TRUE(WaitsFor([&] { return bundle.IsRead(text) && bundle.IsRead(damaged); }));
              built = bundle.Load<TextAsset>("text");
            }),
            0);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->text, "a text");
  EXPECT_TRUE(bundle.IsRead(text)) << "built";

  EXPECT_FALSE(bundle.Load<TextAsset>("damaged"));
  const auto refused = TakeLog(LogType::Error);
  ASSERT_EQ(refused.size(), 1);
  EXPECT_THAT(refused[0], testing::StartsWith("Cannot load TextAsset damaged"));

  const FileBundle again(profileFolder.Path(), "again.bundle");
  for (const char* before : {"before", "between", "after", "text"})
    again.bundle->ReadAhead(*again.bundle->Locate("TextAsset", before));
  EXPECT_TRUE(IsPrompt([&] { EXPECT_EQ(again.bundle->Load<TextAsset>("text")->text, "a text"); }));

  const auto inMemory = Bundle::FromBytes(Pack({"one"}));
  EXPECT_TRUE(inMemory->IsRead(*inMemory->Locate("TextAsset", "one")));
}

// What is read ahead of a bundle's file is read while other loading jobs hold every turn that the priority
// lets: a build waits frames for it, and in the jobs' turn it waited behind the decodes of the pictures built
// before it, which no frame waits for.
TEST_F(BundleTest, WhatIsReadAheadOfABundlesFileIsReadWithoutWaitingForTheOtherLoadingJobs) {
  const FileBundle file(profileFolder.Path(), "ahead.bundle");
  const BundleEntry& text = *file.bundle->Locate("TextAsset", "text");
  const HeldTurn held;
  file.bundle->ReadAhead(text);
  EXPECT_TRUE(WaitsFor([&] { return file.bundle->IsRead(text); }, std::chrono::seconds(2)));
  EXPECT_EQ(ReadsIn([&] { EXPECT_EQ(file.bundle->Load<TextAsset>("text")->text, "a text"); }), 0);
}

// A bundle opened from its file holds the bytes of its records, read on a loading thread as it opens: a
// record built as it is first asked for reads nothing of the file on the thread that asks. Other assets are
// read as they are built, and a damaged record is refused as before.
TEST_F(BundleTest, ABundleOpenedFromItsFileHoldsItsRecordsForTheirFirstBuilds) {
  const std::string apart(1 << 20, 'x');
  const packer::Items items = {{{"BundleManifest", "good", ".json"}, R"({"hashes":{"one":"1"}})"},
                               {{packer::kinds::TextAsset, "between", ".txt"}, apart},
                               {{"BundleManifest", "damaged", ".json"}, R"({"hashes":{"two":"2"}})"},
                               {{packer::kinds::TextAsset, "after", ".txt"}, apart}};
  std::string bytes = packer::BundleArchive("records", items).Bytes(packer::Compression::None);
  bytes[bytes.find(R"("two")") + 2] ^= 0x10;
  const auto file = profileFolder.Path() / "records.bundle";
  std::ofstream(file, std::ios::binary) << bytes;
  const auto bundle = Bundle::Open(file);
  const BundleEntry& good = *bundle->Locate("BundleManifest", "good");
  ASSERT_TRUE(WaitsFor([&] { return bundle->IsRead(good); }));
  std::shared_ptr<BundleManifest> built;
  EXPECT_EQ(ReadsIn([&] { built = bundle->Load<BundleManifest>("good"); }), 0);
  ASSERT_TRUE(built);
  EXPECT_EQ(built->hashes.at("one"), "1");

  EXPECT_FALSE(bundle->IsRead(*bundle->Locate("TextAsset", "between"))) << "not a record";
  EXPECT_GT(ReadsIn([&] { EXPECT_TRUE(bundle->Load<TextAsset>("between")); }), 0);
  EXPECT_FALSE(bundle->IsRead(*bundle->Locate("BundleManifest", "damaged")));
  EXPECT_FALSE(bundle->Load<BundleManifest>("damaged"));
  const auto refused = TakeLog(LogType::Error);
  ASSERT_EQ(refused.size(), 1);
  EXPECT_THAT(refused[0], testing::StartsWith("Cannot load BundleManifest damaged"));
}

// A parse ahead waits for its turn among the loading jobs. What is built before it has come is parsed on the
// spot, as it would be without the parse ahead, and does not wait for the jobs before it; nor does an unload
// wait for the parses whose turn has not come.
TEST_F(BundleTest, WhatIsBuiltBeforeItsParseAheadHasItsTurnIsParsedOnTheSpot) {
  const packer::Items items = {{{"BundleManifest", "good", ".json"}, R"({"hashes":{"one":"1"}})"},
                               {{"BundleManifest", "other", ".json"}, R"({"hashes":{}})"}};
  const auto bundle =
      Bundle::FromBytes(packer::BundleArchive("manifests", items).Bytes(packer::Compression::None));
  const HeldTurn held;
  bundle->ParseAhead("BundleManifest", "good");
  std::shared_ptr<BundleManifest> good;
  EXPECT_TRUE(IsPrompt([&] { good = bundle->Load<BundleManifest>("good"); }));
  ASSERT_TRUE(good);
  EXPECT_EQ(good->hashes.at("one"), "1");
  bundle->ParseAhead("BundleManifest", "other");
  EXPECT_TRUE(IsPrompt([&] { bundle->Unload(); }));
}

// A template takes the tree that was parsed for it whole, as Fields would have read it, and one that holds
// more than its root is refused as before. Until its parse ahead has had its turn and ended, it is not
// parsed, so that a build in pieces can wait for it rather than parse it on the spot.
TEST_F(BundleTest, ATemplateTakesItsParsedTreeAndIsParsedOnceItsParseAheadHasEnded) {
  const std::string root = R"({"components":["Area"],"fields":{"name":"Area0"},"children":[{"fields":{}}]})";
  const packer::Items items = {{{"Template", "area", ".json"}, R"({"root":)" + root + "}"},
                               {{"Template", "more", ".json"}, R"({"root":{},"size":2})"}};
  const auto bundle =
      Bundle::FromBytes(packer::BundleArchive("areas", items).Bytes(packer::Compression::None));
  const BundleEntry& area = *bundle->Locate("Template", "area");
  EXPECT_TRUE(bundle->IsParsed(area)) << "nothing to wait for";
  {
    const HeldTurn held;
    bundle->ParseAhead("Template", "area");
    EXPECT_FALSE(bundle->IsParsed(area));
  }
  const auto begun = std::chrono::steady_clock::now();
  while (!bundle->IsParsed(area) && std::chrono::steady_clock::now() - begun < std::chrono::seconds(5))
    std::this_thread::yield();
  EXPECT_TRUE(bundle->IsParsed(area));
  const auto built = bundle->Load<Template>("area");
  ASSERT_TRUE(built);
  EXPECT_EQ(built->root, Json::parse(root));
  EXPECT_TRUE(bundle->IsBuilt(area));
  EXPECT_FALSE(bundle->Load<Template>("more"));
}

// A catalogue of plain records, which notes the threads that read it and that saw it loaded.
class NotedRecords : public Asset {
 public:
  void Fields(Archive& a) override {
    a("count", count);
    readOn = std::this_thread::get_id();
  }
  void OnLoaded() override { loadedOn = std::this_thread::get_id(); }

  int count = 0;
  std::thread::id readOn;
  std::thread::id loadedOn;
};
ENGINE_RECORDS_ASSET(NotedRecords);

// A kind that may be read on any thread is read on its parse's thread too, so that its build on the main
// thread only calls its OnLoaded; one that cannot be read is refused once it is built, as before.
TEST_F(BundleTest, ARecordsKindIsReadOnItsParsesThreadAndLoadedOnTheMainThread) {
  const packer::Items items = {{{"NotedRecords", "good", ".json"}, R"({"count":3})"},
                               {{"NotedRecords", "unknown", ".json"}, R"({"counted":3})"}};
  const auto bundle =
      Bundle::FromBytes(packer::BundleArchive("records", items).Bytes(packer::Compression::None));
  bundle->ParseAllAhead("NotedRecords");
  const BundleEntry& good = *bundle->Locate("NotedRecords", "good");
  const auto begun = std::chrono::steady_clock::now();
  while (!bundle->IsParsed(good) && std::chrono::steady_clock::now() - begun < std::chrono::seconds(5))
    std::this_thread::yield();
  const auto records = bundle->Load<NotedRecords>("good");
  ASSERT_TRUE(records);
  EXPECT_EQ(records->count, 3);
  EXPECT_NE(records->readOn, std::this_thread::get_id());
  EXPECT_EQ(records->loadedOn, std::this_thread::get_id());
  EXPECT_FALSE(bundle->Load<NotedRecords>("unknown"));
}

// Parsed ahead one after another on one thread, as the catalogues are beside the package's reader: what is
// built from those trees is what Find builds, JSON that is malformed is still refused, and while the loading
// jobs' turns are all held, the thread, which takes none, holds up neither a build nor an unload.
TEST_F(BundleTest, WhatIsParsedAheadInOrderIsBuiltAsFindBuildsItAndWaitsForNoTurn) {
  const packer::Items items = {{{"BundleManifest", "good", ".json"}, R"({"hashes":{"one":"1"}})"},
                               {{"BundleManifest", "malformed", ".json"}, R"({"hashes":{"one":)"},
                               {{packer::kinds::TextAsset, "text", ".txt"}, "a text"}};
  const auto bytes = std::make_shared<const std::string>(
      packer::BundleArchive("manifests", items).Bytes(packer::Compression::None));
  const auto bundle = Bundle::FromBytes(bytes);
  bundle->ParseAllAheadInOrder({}, bytes);
  const auto good = bundle->Load<BundleManifest>("good");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->hashes.at("one"), "1");
  EXPECT_FALSE(bundle->Load<BundleManifest>("malformed"));
  EXPECT_EQ(bundle->Load<TextAsset>("text")->text, "a text");

  const auto waiting = Bundle::FromBytes(bytes);
  const HeldTurn held;
  waiting->ParseAllAheadInOrder({}, bytes);
  std::shared_ptr<BundleManifest> parsedHere;
  EXPECT_TRUE(IsPrompt([&] { parsedHere = waiting->Load<BundleManifest>("good"); }));
  ASSERT_TRUE(parsedHere);
  EXPECT_EQ(parsedHere->hashes.at("one"), "1");
  EXPECT_TRUE(IsPrompt([&] { waiting->Unload(); }));
}

// The cache's reader, which reads a file at its turn, is let go without waiting for that turn.
TEST_F(BundleTest, TheReadAheadOfTheCacheGoesWithoutWaitingForItsTurn) {
  const std::string whole = Pack({"one"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  const HeldTurn held;
  BundleCache::ReadAhead({{version, Crc32(whole), std::ssize(whole)}});
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // for the reader to wait for its turn
  EXPECT_TRUE(IsPrompt([] { BundleCache::ForgetReadAhead(); }));
}

// While the reader ahead has yet to read a file, a load would read it itself; once the reader has, or the
// load has taken it, not.
TEST_F(BundleTest, AFileIsBeingReadAheadUntilTheReaderHasReadItOrALoadHasTakenIt) {
  const std::string whole = Pack({"one"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  BundleCache::Store(version, whole);
  File::AwaitWrites();
  Loop::Shutdown();  // a later run
  EXPECT_FALSE(BundleCache::IsBeingReadAhead(version));
  for (const bool isLoadedFirst : {false, true}) {
    {
      const HeldTurn held;
      BundleCache::ReadAhead({{version, Crc32(whole), std::ssize(whole)}});
      EXPECT_TRUE(BundleCache::IsBeingReadAhead(version));
      if (isLoadedFirst) EXPECT_TRUE(BundleCache::Load(version, Crc32(whole), std::ssize(whole)));
    }
    BundleCache::AwaitReadAhead();
    EXPECT_FALSE(BundleCache::IsBeingReadAhead(version)) << isLoadedFirst;
  }
}

// A bundle stored in this run is read ahead as one of an earlier run once its load no longer opens again what
// it was stored with, and that load reads nothing on its own thread: the café's areas, stored as the start's
// package was unpacked, were read again in the frames of each return of the café after a level, 0.5 to 0.8
// MB each.
TEST_F(BundleTest, ABundleStoredInThisRunIsReadAheadAndItsLoadReadsNothingItself) {
  const std::string whole = Pack({"one"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  const ListedBundle listed{version, Crc32(whole), std::ssize(whole)};
  const auto bytes = std::make_shared<const std::string>(whole);
  BundleCache::Store(version, bytes, {}, Bundle::FromWholeBytes(bytes));
  File::AwaitWrites();
  BundleCache::ReadAhead({listed});
  EXPECT_FALSE(BundleCache::IsBeingReadAhead(version)) << "its load opens it again";
  ASSERT_TRUE(BundleCache::Load(version, listed.crc, listed.size));

  {
    const HeldTurn held;
    BundleCache::ReadAhead({listed});
    EXPECT_TRUE(BundleCache::IsBeingReadAhead(version));
  }
  BundleCache::AwaitReadAhead();
  std::shared_ptr<Bundle> cached;
  EXPECT_EQ(ReadsIn([&] { cached = BundleCache::Load(version, listed.crc, listed.size); }), 0);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->Load<TextAsset>("one")->text, "the text of one");
}

// A start asks for many bundles, one after another: those on this machine come in the frame that asks.
TEST_F(BundleTest, ABundleInTheCacheOrAFileComesInTheFrameThatAsksForIt) {
  const std::string whole = Pack({"one"});
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  BundleCache::Store(version, whole);
  const std::filesystem::path file = BundleCache::Folder() / "loose.bundle";
  File::Write(file, whole);
  const std::pair<std::string, BundleRequest::Options> requests[] = {
      {"http://127.0.0.1:9/texts", {.cacheAs = version}}, {"file://" + file.string(), {}}};
  for (const auto& [address, options] : requests) {
    const auto request = std::make_shared<BundleRequest>(address, options);
    int answeredIn = -1;
    engine::Run(lifetime, Answer(request, [&] { answeredIn = Time::FrameCount(); }));
    EXPECT_EQ(answeredIn, Time::FrameCount()) << address;
    ASSERT_TRUE(request->Result()) << address;
    EXPECT_EQ(request->Result()->Load<TextAsset>("one")->text, "the text of one");
  }
}

// One that an earlier run cached, and that nothing reads ahead, is read on another thread while the player
// plays, rather than in the frame that asks, and comes in the next; while loading goes first, it comes in the
// frame that asks. A request that goes meanwhile does not wait for the reader's turn.
TEST_F(BundleTest, ABundleCachedInAnEarlierRunIsReadElsewhereWhileThePlayerPlays) {
  const std::string whole = Pack({"one"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  BundleCache::Store(version, whole);
  File::AwaitWrites();
  const BundleRequest::Options options{.cacheAs = version, .crc = Crc32(whole), .size = std::ssize(whole)};
  const ThreadPriority before = Application::BackgroundLoadingPriority();
  for (const ThreadPriority priority : {ThreadPriority::BelowNormal, ThreadPriority::High}) {
    Loop::Shutdown();  // a later run
    Application::SetBackgroundLoadingPriority(priority);
    const int framesLater = priority == ThreadPriority::High ? 0 : 1;
    const auto request = std::make_shared<BundleRequest>("http://127.0.0.1:9/texts", options);
    const int asked = Time::FrameCount();
    int answeredIn = -1;
    engine::Run(lifetime, Answer(request, [&] { answeredIn = Time::FrameCount(); }));
    if (framesLater > 0) {
      EXPECT_EQ(answeredIn, -1);
      Step();
    }
    EXPECT_EQ(answeredIn, asked + framesLater) << "loading goes first: " << !framesLater;
    ASSERT_TRUE(request->Result());
    EXPECT_EQ(request->Result()->Load<TextAsset>("one")->text, "the text of one");
  }

  Loop::Shutdown();
  Application::SetBackgroundLoadingPriority(ThreadPriority::BelowNormal);
  std::optional<Lifetime> owner(std::in_place);
  const HeldTurn held;
  engine::Run(*owner, Answer(std::make_shared<BundleRequest>("http://127.0.0.1:9/texts", options), [] {}));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // for the reader to wait for its turn
  EXPECT_TRUE(IsPrompt([&] {
    owner.reset();
    Step();
  }));
  Application::SetBackgroundLoadingPriority(before);
}

// Where frames are timed, a large one that nothing reads ahead is read on another thread while loading goes
// first too, as the font's bundle is under the title, and comes in the next frame; a small one still comes in
// the frame that asks.
TEST_F(BundleTest, WhereFramesAreTimedALargeCachedBundleIsReadElsewhereWhileLoadingGoesFirst) {
  CountWallTimeInFrames(true);
  const struct Restored {
    ~Restored() {
      CountWallTimeInFrames(false);
      Application::SetBackgroundLoadingPriority(before);
    }
    ThreadPriority before = Application::BackgroundLoadingPriority();
  } restored;
  for (const auto [bytes, framesLater] : {std::pair(1000, 0), std::pair(600 << 10, 1)}) {
    const packer::Items items{{{packer::kinds::TextAsset, "one", ".txt"}, std::string(bytes, 'a')}};
    const std::string whole = packer::BundleArchive("texts", items).Bytes(packer::Compression::None);
    const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
    BundleCache::Store(version, whole);
    File::AwaitWrites();
    Loop::Shutdown();  // a later run
    Application::SetBackgroundLoadingPriority(ThreadPriority::High);
    const BundleRequest::Options options{.cacheAs = version, .crc = Crc32(whole), .size = std::ssize(whole)};
    const auto request = std::make_shared<BundleRequest>("http://127.0.0.1:9/texts", options);
    const int asked = Time::FrameCount();
    int answeredIn = -1;
    engine::Run(lifetime, Answer(request, [&] { answeredIn = Time::FrameCount(); }));
    for (int frame = 0; frame < framesLater && answeredIn < 0; ++frame) Step();
    EXPECT_EQ(answeredIn, asked + framesLater) << bytes << " bytes";
    ASSERT_TRUE(request->Result());
    EXPECT_EQ(request->Result()->Load<TextAsset>("one")->text.size(), bytes);
  }
}

// Once its one file is read, the reading is done: it takes no further turn among the loading jobs, which
// would keep the bundle waiting for every job asked meanwhile.
TEST_F(BundleTest, AReadingIsDoneOnceItsFileIsReadWithoutAnotherTurn) {
  const std::string whole = Pack({"one"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  BundleCache::Store(version, whole);
  File::AwaitWrites();
  Loop::Shutdown();  // a later run
  const ThreadPriority before = Application::BackgroundLoadingPriority();
  std::optional<HeldTurn> first(std::in_place);
  const auto reading = BundleCache::ReadInBackground({version, Crc32(whole), std::ssize(whole)});
  ASSERT_TRUE(reading);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // for the reader to wait for its turn
  // A job asked while the reader waits, which has its turn once the reader's has ended.
  std::optional<HeldTurn> next;
  std::jthread asking([&] { next.emplace(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  first.reset();
  asking.join();
  EXPECT_TRUE(IsPrompt([&] {
    while (!reading->IsDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }));
  next.reset();
  Application::SetBackgroundLoadingPriority(before);
}

// Where no thread can be had, whatever would be read or parsed ahead is read by its build, as without the
// read ahead, and nothing waits for a reader: a read ahead counts as read, as one that failed does, so that a
// popup found in a later frame (PackedContent::FindAsync) comes, and a cached bundle is not waited for.
TEST_F(BundleTest, WithoutAThreadToBeHadWhatWouldBeReadAheadIsReadByItsBuildAndWaitedForByNothing) {
  const std::string whole = Pack({"one"}, packer::Compression::None);
  const BundleVersion version{"texts", Hash128::Parse(Bundle::FromBytes(whole)->Hash())};
  BundleCache::Store(version, whole);
  File::AwaitWrites();
  Loop::Shutdown();  // a later run
  const NoThreads none;
  bool isMade = false;
  try {
    std::thread([] {}).join();
    isMade = true;
  } catch (const std::system_error&) {
  }
  ASSERT_FALSE(isMade);

  const FileBundle file(profileFolder.Path(), "ahead.bundle");
  Bundle& bundle = *file.bundle;
  for (const char* name : {"text", "damaged", "good"}) {
    const BundleEntry& entry = *bundle.Locate({}, name);
    bundle.ReadAhead(entry);
    EXPECT_TRUE(bundle.IsRead(entry)) << name;
  }
  EXPECT_EQ(bundle.Load<TextAsset>("text")->text, "a text");
  EXPECT_FALSE(bundle.Load<TextAsset>("damaged"));
  const auto refused = TakeLog(LogType::Error);
  ASSERT_EQ(refused.size(), 1);
  EXPECT_THAT(refused[0], testing::StartsWith("Cannot load TextAsset damaged"));
  bundle.ParseAhead("BundleManifest", "good");
  EXPECT_TRUE(bundle.IsParsed(*bundle.Locate("BundleManifest", "good")));
  EXPECT_EQ(bundle.Load<BundleManifest>("good")->hashes.at("one"), "1");

  BundleCache::ReadAhead({{version, Crc32(whole), std::ssize(whole)}});
  EXPECT_FALSE(BundleCache::IsBeingReadAhead(version));
  const auto cached = BundleCache::Load(version, Crc32(whole), std::ssize(whole));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->Load<TextAsset>("one")->text, "the text of one");
}
}  // namespace
