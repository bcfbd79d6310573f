#include "engine/content/BundleCache.h"

#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path FileOf(const BundleVersion& version) {
  return BundleCache::Folder() / version.name / version.hash.ToString();
}

// The files that this run stored, with their sizes. Their bytes were checked when they arrived, so that
// loading one again in the same run reads only its index, or not even the file when it was opened as it
// arrived, in the same opening of the profile.
struct Stored {
  std::size_t size = 0;
  std::shared_ptr<const Bundle> opened;  // until it is loaded again
  int opening = 0;                       // of the profile, see Profile::Openings
};
std::map<fs::path, Stored> storedThisRun;

[[maybe_unused]] const bool forgetsAtShutdown =
    (Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] { storedThisRun.clear(); }), true);

// What the folder holds once the bundles on their way to the disk are there.
std::vector<std::string> NamesIn(const fs::path& folder) {
  File::AwaitWrites();
  std::vector<std::string> names;
  std::error_code missing;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing))
    names.push_back(entry.path().filename());
  std::ranges::sort(names);
  return names;
}

}  // namespace

bool BundleCache::IsReady() { return Profile::IsOpen(); }

fs::path BundleCache::Folder() { return Profile::PersistentFolder() / "bundles"; }

bool BundleCache::Contains(const BundleVersion& version) {
  return IsPlainFileName(version.name) && File::Exists(FileOf(version));
}

std::shared_ptr<Bundle> BundleCache::Load(const BundleVersion& version, std::uint32_t crc,
                                          std::int64_t size) {
  if (!Contains(version)) return nullptr;
  const FrameRecorder::Scope scope("open a cached bundle");
  const FrameRecorder::Scope named(version.name, true);
  try {
    const fs::path file = FileOf(version);
    const auto stored = storedThisRun.find(file);
    if (stored != storedThisRun.end() && stored->second.opened &&
        stored->second.opening == Profile::Openings()) {
      auto bundle = std::make_shared<Bundle>(*std::exchange(stored->second.opened, nullptr));
      if (Hash128::Parse(bundle->Hash()) != version.hash) throw Error("it is another version");
      return bundle;
    }
    // Still on its way to the disk, it is the very bytes that were stored.
    std::shared_ptr<const std::string> bytes = File::ReadShared(file);
    auto bundle = stored != storedThisRun.end() && stored->second.size == bytes->size()
                      ? Bundle::FromWholeBytes(std::move(bytes))
                      : Bundle::FromListedBytes(std::move(bytes), crc, size);
    if (Hash128::Parse(bundle->Hash()) != version.hash) throw Error("it is another version");
    return bundle;
  } catch (const std::exception& error) {
    Log::Warning(fmt::format("The cached bundle {} is damaged: {}", version.name, error.what()));
    Remove(version);
    return nullptr;
  }
}

void BundleCache::Store(const BundleVersion& version, std::string_view bytes) {
  Store(version, std::make_shared<const std::string>(bytes));
}

void BundleCache::Store(const BundleVersion& version, std::shared_ptr<const std::string> bytes,
                        const fs::path& source, std::shared_ptr<const Bundle> opened) {
  if (!IsPlainFileName(version.name))
    throw IoError(fmt::format("Cannot cache a bundle named {}", version.name));
  const std::size_t size = bytes->size();
  File::WriteInBackground(FileOf(version), std::move(bytes), source);
  storedThisRun[FileOf(version)] = {size, std::move(opened), Profile::Openings()};
}

std::vector<std::string> BundleCache::Names() { return NamesIn(Folder()); }

std::vector<Hash128> BundleCache::Versions(std::string_view name) {
  if (!IsPlainFileName(name)) return {};
  std::vector<Hash128> versions;
  for (const std::string& file : NamesIn(Folder() / name)) {
    if (const Hash128 hash = Hash128::Parse(file); hash.IsValid()) versions.push_back(hash);
  }
  return versions;
}

std::int64_t BundleCache::SpaceOccupied() {
  std::int64_t bytes = 0;
  for (const std::string& name : Names()) {
    for (const Hash128& hash : Versions(name))
      bytes += static_cast<std::int64_t>(File::Size(FileOf({name, hash})));
  }
  return bytes;
}

void BundleCache::Remove(const BundleVersion& version) {
  if (!IsPlainFileName(version.name)) return;
  storedThisRun.erase(FileOf(version));
  try {
    File::Delete(FileOf(version));
  } catch (const IoError&) {
    // left for the next clean-up
  }
}

bool BundleCache::RemoveIfEmpty(std::string_view name) {
  File::AwaitWrites();
  std::error_code notEmpty;
  return IsPlainFileName(name) && fs::remove(Folder() / name, notEmpty);
}

bool BundleCache::Clear() {
  File::AwaitWrites();
  storedThisRun.clear();
  std::error_code error;
  fs::remove_all(Folder(), error);
  return !error;
}

bool IsPlainFileName(std::string_view name) {
  using namespace std::literals;
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
}

}  // namespace engine
