#include "engine/content/PackedContent.h"

#include <fcntl.h>
#include <unistd.h>

#include <thread>

#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/routines/FrameSlice.h"
#include "engine/routines/Routine.h"
#include "engine/storage/File.h"
#include "engine/storage/ZipReader.h"

namespace engine {
namespace {

std::map<std::string_view, std::shared_ptr<Bundle>> mounted;
bool isKeeping = false;
// While isKeeping, beyond shutdowns. Never destroyed: a process forked from the one that filled it would
// otherwise take every kept bundle apart as it ends, writing to the pages that it shares with its parent.
std::map<std::string_view, std::shared_ptr<Bundle>>& kept =
    *new std::map<std::string_view, std::shared_ptr<Bundle>>;

// A kept bundle as one run mounts it: with this, it leaves the mounted sources when the run ends.
class KeptMount : public AssetSource {
 public:
  explicit KeptMount(std::shared_ptr<Bundle> bundle) : bundle(std::move(bundle)) {}
  std::shared_ptr<Asset> Find(std::string_view kind, std::string_view name) override {
    return bundle->Find(kind, name);
  }
  int ReleaseUnused() override { return bundle->ReleaseUnused(); }
  void BuildAll() const { bundle->FindAll({}); }

 private:
  const std::shared_ptr<Bundle> bundle;
};
std::vector<std::shared_ptr<KeptMount>> keptMounts;

[[maybe_unused]] const bool forgetsAtShutdown = [] {
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] {
    mounted.clear();
    keptMounts.clear();
    // The next run builds its own assets, as from a freshly opened file.
    for (const auto& [file, bundle] : kept) bundle->ReleaseUnused();
  });
  return true;
}();

// A bundle opened from its file reads each asset's bytes from the file as it builds it, in the frame that
// first asks for it. Where the system has not cached the file, as at the first start after the machine's,
// each such read waits for the disk: tens of milliseconds for a picture, seen in a level's read ahead. So the
// system is asked, on a thread of its own, to read the whole file into its cache ahead, as it would if the
// file were read through.
void CacheAhead(const std::filesystem::path& path) {
  try {
    std::thread([path] {
      const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (file < 0) return;
      // Asked for all at once, the system reads only the first 8 MB.
      constexpr off_t piece = 4 << 20;
      const off_t size = lseek(file, 0, SEEK_END);
      for (off_t at = 0; at < size; at += piece) posix_fadvise(file, at, piece, POSIX_FADV_WILLNEED);
      close(file);
    }).detach();
  } catch (const std::system_error&) {
    // no thread to be had: each asset waits for its own read, as it would without
  }
}

Bundle& Mount(std::string_view file) {
  std::shared_ptr<Bundle>& bundle = mounted[file];
  if (bundle) return *bundle;
  const std::filesystem::path path = PackedContent::Folder() / file;
  if (!isKeeping) {
    bundle = Bundle::Open(path);
    CacheAhead(path);
    Assets::Mount(bundle);
    return *bundle;
  }
  std::shared_ptr<Bundle>& keptOne = kept[file];
  if (!keptOne) keptOne = Bundle::FromBytes(File::Read(path));
  bundle = keptOne;
  Assets::Mount(keptMounts.emplace_back(std::make_shared<KeptMount>(bundle)));
  return *bundle;
}

Routine FindNextFrame(std::string kind, std::string name, Action<std::shared_ptr<Asset>> done) {
  do {
    co_await NextFrame();
  } while (!PackedContent::ReadAheadWithNamed(kind, name));
  done(Assets::Find(kind, name));
}

}  // namespace

std::filesystem::path PackedContent::Folder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

Bundle& PackedContent::MountBuiltIn() { return Mount(builtInFile); }

void PackedContent::MountEverything() {
  Mount(builtInFile);
  Mount(downloadsFile);
}

void PackedContent::KeepOpened() { isKeeping = true; }

std::vector<std::shared_ptr<Asset>> PackedContent::BuildKept() {
  std::vector<std::shared_ptr<Asset>> built;
  for (const auto& [file, bundle] : kept) std::ranges::move(bundle->FindAll({}), std::back_inserter(built));
  return built;
}

void PackedContent::ShareServed() {
  const auto isBundle = [](const ZipReader& zip) { return zip.Contains(BundleIndex::FileName); };
  std::vector<std::shared_ptr<KeptMount>> mounts;  // unmounted as they go at the end
  const auto share = [&](std::string bytes) {
    mounts.push_back(std::make_shared<KeptMount>(Bundle::Share(std::move(bytes))));
    Assets::Mount(mounts.back());
  };
  for (const char* folder : {servedFolder, streamingFolder}) {
    std::error_code missing;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Folder() / folder, missing)) {
      if (!file.is_regular_file()) continue;
      std::string bytes = File::Read(file.path());
      std::optional<ZipReader> zip;
      try {
        zip = ZipReader::FromBytes(bytes);
      } catch (const IoError&) {
        continue;  // a catalogue, or anything else that is no archive
      }
      if (isBundle(*zip)) {
        share(std::move(bytes));
        continue;
      }
      ZipReader::Share(bytes);  // a package
      for (const std::string& entry : zip->Names()) {
        std::string packed = zip->Read(entry);
        try {
          if (!isBundle(ZipReader::FromBytes(packed))) continue;
        } catch (const IoError&) {
          continue;
        }
        share(std::move(packed));
      }
    }
  }
  for (const auto& mount : mounts) mount->BuildAll();
}

void PackedContent::FindAsync(std::string_view kind, std::string name, Owner owner,
                              Action<std::shared_ptr<Asset>> done) {
  Run(owner, FindNextFrame(std::string(kind), std::move(name), std::move(done)));
}

bool PackedContent::ReadAhead(const std::vector<std::pair<std::string, std::string>>& assets) {
  if (FrameSlice::SecondsOfFrame() <= 0) return true;
  bool isRead = true;
  for (const auto& [kind, name] : assets) {
    for (const auto& [file, bundle] : mounted) {
      const BundleEntry* entry = bundle->Locate(kind, name);
      if (!entry) continue;
      bundle->ReadAhead(*entry);
      isRead = bundle->IsRead(*entry) && isRead;
      break;
    }
  }
  return isRead;
}

bool PackedContent::ReadAheadWithNamed(std::string_view kind, std::string_view name) {
  auto assets = NamedBy(kind, name);
  assets.emplace_back(kind, name);
  return ReadAhead(assets);
}

std::vector<std::pair<std::string, std::string>> PackedContent::NamedBy(std::string_view kind,
                                                                        std::string_view name) {
  std::vector<std::pair<std::string, std::string>> named;
  for (const auto& [file, bundle] : mounted) {
    const BundleEntry* entry = bundle->Locate(kind, name);
    if (!entry) continue;
    const auto list = entry->details.find("readAhead");
    if (list == entry->details.end()) continue;
    for (const auto& pair : *list) named.emplace_back(pair.at(0), pair.at(1));
    break;
  }
  return named;
}

}  // namespace engine
