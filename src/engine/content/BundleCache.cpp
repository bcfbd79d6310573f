#include "engine/content/BundleCache.h"

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/content/Bundle.h"
#include "engine/content/BundleRequest.h"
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
// arrived, in the same opening of the profile; read ahead, they are checked as the reader checks any file.
struct Stored {
  std::size_t size = 0;
  std::shared_ptr<const Bundle> opened;  // until it is loaded again
  int opening = 0;                       // of the profile, see Profile::Openings
};
std::map<fs::path, Stored> storedThisRun;

// Whether the next load of the file opens it from the bundle that it was stored with, reading nothing.
bool IsOpenedAgain(const fs::path& file) {
  const auto stored = storedThisRun.find(file);
  return stored != storedThisRun.end() && stored->second.opened &&
         stored->second.opening == Profile::Openings();
}

// Reads cached files on a thread of its own, in the order asked, each with the pass of its checksum that a
// load makes and, when that is the one listed, the load's opening of it, both noted for those very bytes (see
// Bundle::NoteChecksum); a load takes what was read. Only the main thread makes, asks and destroys it.
class FileReader {
 public:
  explicit FileReader(std::vector<ListedBundle> bundles) : shared(std::make_shared<Shared>()) {
    for (ListedBundle& bundle : bundles)
      shared->files.push_back({FileOf(bundle.version), bundle.crc, bundle.size});
    try {
      worker = std::thread([shared = shared] { shared->ReadAll(); });
    } catch (const std::system_error&) {
      // No thread to be had: each load reads its own file, and none waits for a reader.
      for (Entry& file : shared->files) file.state = State::Taken;
      shared->isDone = true;
    }
  }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader() {
    shared->isStopped = true;
    if (worker.joinable()) {
      const LoadingJob::Awaited awaited;
      worker.join();
    }
    for (Entry& file : shared->files) {
      if (file.bytes) Bundle::ForgetChecksum(file.bytes);
    }
  }

  const int opening = Profile::Openings();

  // Null unless the thread has read it, and then left to the load, which the thread no longer reads for: the
  // thread, on two cores beside the frame's work, reads a file slower than the frame would, so that the frame
  // does not wait for it.
  std::shared_ptr<const std::string> Take(const fs::path& path) {
    const std::lock_guard lock(shared->mutex);
    const auto file = std::ranges::find_if(
        shared->files, [&](const Entry& each) { return each.path == path && each.state != State::Taken; });
    if (file == shared->files.end()) return nullptr;
    file->state = State::Taken;
    return std::move(file->bytes);
  }

  // Its bytes are no longer those that the file holds.
  void Forget(const fs::path& path) {
    const std::lock_guard lock(shared->mutex);
    for (Entry& file : shared->files) {
      if (file.path != path) continue;
      file.state = State::Taken;
      if (file.bytes) Bundle::ForgetChecksum(std::exchange(file.bytes, nullptr));
    }
  }

  // Whether a load would find the file here, read or not yet.
  bool Holds(const fs::path& path) const {
    const std::lock_guard lock(shared->mutex);
    return std::ranges::any_of(
        shared->files, [&](const Entry& each) { return each.path == path && each.state != State::Taken; });
  }

  // Whether a load would find the file here but not read yet, and read it itself.
  bool IsUnread(const fs::path& path) const {
    const std::lock_guard lock(shared->mutex);
    return std::ranges::any_of(shared->files, [&](const Entry& each) {
      return each.path == path && (each.state == State::Waiting || each.state == State::Reading);
    });
  }

  bool IsDone() const {
    const std::lock_guard lock(shared->mutex);
    return shared->isDone;
  }

  void AwaitAll() {
    const LoadingJob::Awaited awaited;
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return shared->isDone; });
  }

 private:
  enum class State { Waiting, Reading, Read, Taken };
  struct Entry {
    fs::path path;
    std::uint32_t crc = 0;
    std::int64_t size = 0;
    std::shared_ptr<const std::string> bytes;
    State state = State::Waiting;
  };
  struct Shared {
    static std::shared_ptr<const std::string> ReadOne(const fs::path& path, std::uint32_t listedCrc,
                                                      std::int64_t listedSize) {
      std::ifstream stream(path, std::ios::binary | std::ios::ate);
      const std::streamoff length = stream ? std::streamoff(stream.tellg()) : -1;
      if (length < 0 || !stream.seekg(0)) return nullptr;
      auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(length), '\0');
      if (!stream.read(bytes->data(), length)) return nullptr;
      const std::uint32_t crc = Crc32(*bytes);
      std::shared_ptr<Bundle> opening;
      if (crc == listedCrc && std::ssize(*bytes) == listedSize) {
        try {
          opening = Bundle::FromWholeBytes(bytes);
        } catch (const std::exception&) {
          // no opening: the load refuses it
        }
      }
      Bundle::NoteChecksum(bytes, crc, std::move(opening));
      return bytes;
    }

    void ReadAll() {
      // No turn is taken past the last file: a load that waits for the thread to end would wait for that turn
      // too, behind every job asked meanwhile.
      for (std::size_t place = 0; place < files.size() && !isStopped; ++place) {
        // Before it takes the next, which a load may meanwhile read itself.
        const LoadingJob turn;
        if (isStopped) break;
        fs::path path;
        std::uint32_t crc = 0;
        std::int64_t size = 0;
        {
          const std::lock_guard lock(mutex);
          if (files[place].state != State::Waiting) continue;
          files[place].state = State::Reading;
          path = files[place].path;
          crc = files[place].crc;
          size = files[place].size;
        }
        std::shared_ptr<const std::string> bytes;
        try {
          bytes = ReadOne(path, crc, size);
        } catch (const std::exception&) {
          // left to the load, which reads it and says what is wrong
        }
        {
          const std::lock_guard lock(mutex);
          if (files[place].state == State::Reading) {
            files[place].state = State::Read;
            files[place].bytes = std::move(bytes);
          } else if (bytes) {
            Bundle::ForgetChecksum(bytes);
          }
        }
        changed.notify_all();
      }
      {
        const std::lock_guard lock(mutex);
        isDone = true;
      }
      changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Entry> files;  // their number stays as made
    bool isDone = false;       // the thread has ended, or never began
    std::atomic<bool> isStopped = false;
  };

  std::shared_ptr<Shared> shared;
  std::thread worker;
};
std::unique_ptr<FileReader> readingAhead;

// What was read ahead of a file, while the profile that it was read in stays open.
std::shared_ptr<const std::string> ReadAheadOf(const fs::path& file) {
  return readingAhead && readingAhead->opening == Profile::Openings() ? readingAhead->Take(file) : nullptr;
}

void ForgetReadAheadOf(const fs::path& file) {
  if (readingAhead) readingAhead->Forget(file);
}

void ForgetThisRun() {
  storedThisRun.clear();
  readingAhead.reset();
}

[[maybe_unused]] const bool forgetsAtShutdown =
    (Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), ForgetThisRun), true);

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

struct BundleCache::Reading::Reader {
  explicit Reader(const ListedBundle& bundle) : reader({bundle}) {}
  FileReader reader;
};

BundleCache::Reading::Reading(std::unique_ptr<Reader> reader) : reader(std::move(reader)) {}

BundleCache::Reading::~Reading() = default;

bool BundleCache::Reading::IsDone() const { return reader->reader.IsDone(); }

namespace {

// What a load opens, from the bytes that `readAhead` gives of its file, or else from the file.
std::shared_ptr<Bundle> LoadFrom(
    const BundleVersion& version, std::uint32_t crc, std::int64_t size,
    const std::function<std::shared_ptr<const std::string>(const fs::path&)>& readAhead) {
  if (!BundleCache::Contains(version)) return nullptr;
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
    // One stored in this run is read ahead once its opening has gone, as any other: its loads at each return
    // of the café after a level read the areas' bundles in their frames, 0.5 to 0.8 MB each. Read here, it is
    // the very bytes that were stored while they are still on their way to the disk.
    std::shared_ptr<const std::string> bytes = readAhead(file);
    const bool isStoredBytes = !bytes && stored != storedThisRun.end();
    if (!bytes) bytes = File::ReadShared(file);
    auto bundle = isStoredBytes && stored->second.size == bytes->size()
                      ? Bundle::FromWholeBytes(std::move(bytes))
                      : Bundle::FromListedBytes(std::move(bytes), crc, size);
    if (Hash128::Parse(bundle->Hash()) != version.hash) throw Error("it is another version");
    return bundle;
  } catch (const std::exception& error) {
    Log::Warning(fmt::format("The cached bundle {} is damaged: {}", version.name, error.what()));
    BundleCache::Remove(version);
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<Bundle> BundleCache::Load(const BundleVersion& version, std::uint32_t crc,
                                          std::int64_t size) {
  return LoadFrom(version, crc, size, ReadAheadOf);
}

std::unique_ptr<BundleCache::Reading> BundleCache::ReadInBackground(const ListedBundle& bundle) {
  if (!Contains(bundle.version)) return nullptr;
  const fs::path file = FileOf(bundle.version);
  if (storedThisRun.contains(file) ||
      (readingAhead && readingAhead->opening == Profile::Openings() && readingAhead->Holds(file)))
    return nullptr;
  return std::unique_ptr<Reading>(new Reading(std::make_unique<Reading::Reader>(bundle)));
}

std::shared_ptr<Bundle> BundleCache::Load(const BundleVersion& version, std::uint32_t crc, std::int64_t size,
                                          Reading& reading) {
  FileReader& reader = reading.reader->reader;
  if (!reader.IsDone()) {
    const FrameRecorder::Scope waiting("wait for a cached bundle's read");
    reader.AwaitAll();
  }
  // A profile opened since has other files.
  return LoadFrom(version, crc, size, [&](const fs::path& file) {
    return reader.opening == Profile::Openings() ? reader.Take(file) : nullptr;
  });
}

void BundleCache::Store(const BundleVersion& version, std::string_view bytes) {
  Store(version, std::make_shared<const std::string>(bytes));
}

void BundleCache::Store(const BundleVersion& version, std::shared_ptr<const std::string> bytes,
                        const fs::path& source, std::shared_ptr<const Bundle> opened) {
  if (!IsPlainFileName(version.name))
    throw IoError(fmt::format("Cannot cache a bundle named {}", version.name));
  const std::size_t size = bytes->size();
  ForgetReadAheadOf(FileOf(version));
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
  ForgetReadAheadOf(FileOf(version));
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

void BundleCache::ReadAhead(std::vector<ListedBundle> bundles) {
  readingAhead.reset();
  std::erase_if(bundles, [](const ListedBundle& bundle) {
    return !IsPlainFileName(bundle.version.name) || IsOpenedAgain(FileOf(bundle.version));
  });
  if (!bundles.empty()) readingAhead = std::make_unique<FileReader>(std::move(bundles));
}

void BundleCache::AwaitReadAhead() {
  if (readingAhead) readingAhead->AwaitAll();
}

bool BundleCache::IsBeingReadAhead(const BundleVersion& version) {
  return IsPlainFileName(version.name) && readingAhead && readingAhead->opening == Profile::Openings() &&
         readingAhead->IsUnread(FileOf(version));
}

void BundleCache::ForgetReadAhead() { readingAhead.reset(); }

bool BundleCache::Clear() {
  File::AwaitWrites();
  storedThisRun.clear();
  readingAhead.reset();
  std::error_code error;
  fs::remove_all(Folder(), error);
  return !error;
}

bool IsPlainFileName(std::string_view name) {
  using namespace std::literals;
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\0"sv) == name.npos;
}

}  // namespace engine
