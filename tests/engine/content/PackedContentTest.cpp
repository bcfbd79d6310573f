#include "engine/content/PackedContent.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/content/TextAsset.h"
#include "engine/storage/File.h"
#include "engine/storage/ZipReader.h"

namespace {

using namespace engine;

// The share of the file's pages that the system holds in its cache.
double CachedShare(const std::filesystem::path& path) {
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return 0;
  const auto size = static_cast<std::size_t>(lseek(file, 0, SEEK_END));
  void* const mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED, file, 0);
  close(file);
  if (mapped == MAP_FAILED) return 0;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  std::vector<unsigned char> resident((size + page - 1) / page);
  const bool isKnown = mincore(mapped, size, resident.data()) == 0;
  munmap(mapped, size);
  if (!isKnown) return 0;
  return double(std::ranges::count_if(resident, [](unsigned char each) { return each & 1; })) /
         double(resident.size());
}

// Opened from its file, a bundle reads each asset as it is first built: the file is read into the system's
// cache meanwhile, so that no frame waits for the disk, as on the first start after the machine's.
TEST(PackedContentTest, AMountedFileIsReadIntoTheSystemsCacheAhead) {
  const std::filesystem::path path = PackedContent::Folder() / PackedContent::builtInFile;
  const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(file, 0);
  posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
  close(file);

  PackedContent::MountBuiltIn();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (CachedShare(path) < 0.95 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(CachedShare(path), 0.95);
  Loop::Shutdown();
}

TEST(PackedContentTest, AKeptFileIsOpenedOnceAndEachRunAfterAShutdownBuildsItsOwnAssets) {
  PackedContent::KeepOpened();
  const Bundle* opened = &PackedContent::MountBuiltIn();
  std::weak_ptr<TextAsset> first = Assets::Find<TextAsset>("BlockWord");
  ASSERT_FALSE(first.expired());
  const std::string text = first.lock()->text;
  Loop::Shutdown();

  EXPECT_TRUE(first.expired());
  EXPECT_FALSE(Assets::Find<TextAsset>("BlockWord"));  // nothing is mounted until the next run mounts it
  EXPECT_EQ(&PackedContent::MountBuiltIn(), opened);
  const auto again = Assets::Find<TextAsset>("BlockWord");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->text, text);
  Loop::Shutdown();
}

TEST(PackedContentTest, WhatIsBuiltAheadAndHeldIsTheOneEachLaterRunFinds) {
  PackedContent::KeepOpened();
  PackedContent::MountEverything();
  const auto built = PackedContent::BuildKept();
  Loop::Shutdown();

  const auto sprite =
      std::ranges::find_if(built, [](const auto& asset) { return asset->name == "icons/coin"; });
  ASSERT_NE(sprite, built.end()) << "a sprite whose atlas is in the other file is built too";
  for (const char* name : {"BlockWord", "icons/coin"}) {
    PackedContent::MountBuiltIn();
    const auto found = Assets::Find<Asset>(name);
    EXPECT_TRUE(found && std::ranges::count(built, found)) << name;
    Loop::Shutdown();
  }
}

void ShareAndCheckServed() {
  PackedContent::KeepOpened();
  PackedContent::MountBuiltIn();
  PackedContent::ShareServed();
  EXPECT_FALSE(Assets::Find<TextAsset>("Master_10_A")) << "a level comes with the downloads only";
  Loop::Shutdown();

  // The bundles that come one by one, and those in the package.
  std::vector<std::pair<std::string, std::string>> served;
  for (const auto& file : std::filesystem::directory_iterator(PackedContent::Folder() / "served/Android")) {
    std::string bytes = File::Read(file.path());
    if (file.path().extension() != ".zip") {
      served.emplace_back(file.path().filename(), std::move(bytes));
      continue;
    }
    const ZipReader package = ZipReader::FromBytes(bytes);
    std::string damaged = std::move(bytes);
    damaged[damaged.size() / 2] ^= 0x10;
    EXPECT_ANY_THROW({
      const ZipReader other = ZipReader::FromBytes(damaged);
      for (const std::string& entry : other.Names()) other.Read(entry);
    }) << "a package that is not the one shared is checked as ever";
    for (const std::string& entry : package.Names()) served.emplace_back(entry, package.Read(entry));
  }
  ASSERT_GT(served.size(), 30);
  for (const auto& [name, bytes] : served) {
    const auto all = Bundle::FromWholeBytes(bytes)->FindAll({});
    EXPECT_FALSE(all.empty()) << name;
    EXPECT_EQ(Bundle::FromBytes(bytes)->FindAll({}), all) << name << " is built once";
  }
}

// The served bundles stay shared for the rest of the process that shares them (see Bundle::Share): every
// later test there that opened one found the assets that this one built, with whatever tests had changed in
// them since, as the weekly events' schedules that WeeklyEventTest edits. So they are shared in a process of
// its own, which ends without its exit handlers: they may wait for threads that a forked child does not have.
TEST(PackedContentTest, EveryServedBundleOpensBuiltAndNoneStaysMounted) {
  EXPECT_EXIT(
      {
        ShareAndCheckServed();
        std::_Exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
      },
      testing::ExitedWithCode(EXIT_SUCCESS), "");
}

}  // namespace
