#include "assets/AssetPackageCacher.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "assets/AssetBundleManager.h"
#include "assets/ContentNames.h"
#include "assets/TimerConstants.h"
#include "core/utils/TimerHelper.h"
#include "data/logs/LogManager.h"
#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/Loop.h"
#include "engine/base/Time.h"
#include "engine/content/Bundle.h"
#include "engine/net/Http.h"
#include "engine/storage/File.h"
#include "engine/storage/ZipReader.h"

namespace quimbrell {

using namespace TimerConstants;

namespace {

// Reads the entries of a package on a thread of its own, in the order asked, each checked against its
// checksum as it is read, while the frames go on, as the pictures are decoded; the routine takes each in the
// first frame in which it is read. Without a thread to be had, each is read as it is taken. The bundle of the
// catalogues has its JSON parsed as soon as it is opened, one after another on a thread that takes only a
// core that nothing else wants: the managers read all of them in one frame of a first start, which then
// builds them from their trees, and parses itself those that the thread has not finished. So the reader does
// not fall behind the parses.
class EntryReader {
 public:
  struct Entry {
    std::shared_ptr<const std::string> bytes;
    std::uint32_t crc = 0;  // that the bytes were checked against
    std::shared_ptr<engine::Bundle>
        opening;  // as the cache opens them when the catalogue lists that checksum
  };

  EntryReader(engine::ZipReader zip, std::vector<std::string> names)
      : shared(std::make_shared<Shared>(std::move(zip), std::move(names))) {
    try {
      worker = std::thread([shared = shared] { shared->ReadAll(); });
    } catch (const std::system_error&) {
      shared->isDone = true;
    }
  }
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;
  // Once the entry under way is read: a package left early is not read on.
  ~EntryReader() {
    shared->isStopped = true;
    if (worker.joinable()) {
      const engine::LoadingJob::Awaited awaited;
      worker.join();
    }
  }

  // Waits until every entry is read, or the thread has ended otherwise; it holds nothing of the reader.
  std::function<void()> AllRead() const {
    return [shared = shared] {
      const engine::LoadingJob::Awaited awaited;
      std::unique_lock lock(shared->mutex);
      shared->changed.wait(lock, [&] { return shared->isDone; });
    };
  }

  // Whether the entry at that place in the order is read, or has failed to be.
  bool IsRead(std::size_t place) const {
    const std::lock_guard lock(shared->mutex);
    return place < shared->reads.size() || shared->isDone;
  }
  // Waits for it if need be. Throws IoError at a damaged entry, as reading it does.
  Entry Take(std::size_t place) {
    const engine::LoadingJob::Awaited awaited;
    std::unique_lock lock(shared->mutex);
    shared->changed.wait(lock, [&] { return place < shared->reads.size() || shared->isDone; });
    if (place >= shared->reads.size()) {
      if (worker.joinable()) throw engine::IoError("The package was not read on after a damaged entry");
      lock.unlock();
      return shared->ReadOne(place);
    }
    Read& read = shared->reads[place];
    if (read.error) std::rethrow_exception(read.error);
    return std::move(read.entry);
  }

 private:
  struct Read {
    Entry entry;
    std::exception_ptr error;
  };
  struct Shared {
    Shared(engine::ZipReader zip, std::vector<std::string> names)
        : zip(std::move(zip)), names(std::move(names)) {}

    Entry ReadOne(std::size_t place) const {
      const std::string& name = names.at(place);
      Entry entry{zip.ReadShared(name), zip.Checksum(name)};
      try {
        entry.opening = engine::Bundle::FromWholeBytes(entry.bytes);
        if (entry.opening->Name() == ContentNames::Catalogues)
          entry.opening->ParseAllAheadInOrder({}, entry.bytes);
      } catch (const std::exception&) {
        // no bundle: the cache's load refuses it
      }
      return entry;
    }

    void ReadAll() {
      for (std::size_t place = 0; place < names.size() && !isStopped; ++place) {
        const engine::LoadingJob turn;
        if (isStopped) break;
        Read read;
        try {
          read.entry = ReadOne(place);
        } catch (...) {
          read.error = std::current_exception();
        }
        const bool isFailed = read.error != nullptr;
        {
          const std::lock_guard lock(mutex);
          reads.push_back(std::move(read));
        }
        changed.notify_all();
        if (isFailed) break;
      }
      {
        const std::lock_guard lock(mutex);
        isDone = true;
      }
      changed.notify_all();
    }

    const engine::ZipReader zip;  // used by the thread alone once it runs
    const std::vector<std::string> names;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Read> reads;  // in the order of the names, up to the first that failed
    bool isDone = false;      // the thread has ended, or never began
    std::atomic<bool> isStopped = false;
  };

  std::shared_ptr<Shared> shared;
  std::thread worker;
};

}  // namespace

engine::Routine AssetPackageCacher::DownloadAndCachePackage() {
  TimerHelper::StartTimer(TIMER_KEY_ZIP_FILE_DOWNLOAD, package.Name);
  request = engine::Http::Send({manager.GetAssetBundleUrl(package)}, lifetime);
  co_await engine::Until([this] { return request->IsDone(); });
  TimerHelper::EndTimer(TIMER_KEY_ZIP_FILE_DOWNLOAD, package.Name);
  manager.Status.DownloadedZipFileSize += static_cast<int>(request->DownloadedBytes());
  isDownloadCompleted = true;

  try {
    const engine::HttpResponse& response = request->Response();
    if (!response.IsSuccess()) throw engine::IoError(response.error);
    co_await ExtractAll(request->TakeBody());
  } catch (const engine::IoError& failure) {
    ReportError(failure.what());
  }
  request = nullptr;
  co_await engine::Until([this] { return openFileCount < 1; });
  isCompleted = true;
}

float AssetPackageCacher::GetProgress() const {
  if (isCompleted) return 1;
  const float downloaded = isDownloadCompleted ? 1 : request ? request->Progress() : 0;
  return (downloaded +
          static_cast<float>(extractedFileCount) / std::max<size_t>(package.PackageContents.size(), 1)) /
         2;
}

engine::Routine AssetPackageCacher::ExtractAll(std::string bytes) {
  LogManager::sendLogEvent(fmt::format("Decompressing {} package", package.Name), LogPriority::LOW);
  // Opening it reads its directory alone; the reader reads the entries to extract.
  engine::ZipReader zip = engine::ZipReader::FromBytes(std::move(bytes));
  const std::vector<std::string> entries = zip.Names();
  std::vector<std::string> wanted;
  for (const std::string& entry : entries) {
    const AssetVersionInfo* record = Listed(entry, false);
    if (record && !manager.IsCachedAtVersion(*record)) wanted.push_back(entry);
  }
  EntryReader reader(std::move(zip), wanted);
  // The frame that received the package does not also read it. On the stepped clock the next finds every
  // entry read, as the reader is waited for between the two: waited for as each was taken, the café's four
  // packages held 3.2 ms of a first start's frame of 20.7 ms, in which a frame of the wall clock waits for
  // none.
  if (!wanted.empty()) {
    engine::Loop::AwaitAfterFrame(reader.AllRead());
    co_await engine::NextFrame();
  }

  int extracted = 0;
  std::size_t next = 0;
  for (const std::string& entry : entries) {
    const AssetVersionInfo* record = Listed(entry, true);
    if (!record || next == wanted.size() || wanted[next] != entry) continue;  // or cached before it began
    const std::size_t place = next++;
    // On the stepped clock it is read by now, so that a run does not depend on the reader's speed.
    if (!engine::Time::IsStepped()) co_await engine::Until([&] { return reader.IsRead(place); });
    {
      const engine::FrameRecorder::Scope scope("take from a package");
      const engine::FrameRecorder::Scope named(std::filesystem::path(entry).filename().string(), true);
      TimerHelper::StartTimer(TIMER_KEY_ZIP_FILE_EXTRACT, record->Name);
      EntryReader::Entry read;
      {
        std::optional<engine::FrameRecorder::Scope> waiting;
        if (!reader.IsRead(place)) waiting.emplace("wait for a package's entry");
        read = reader.Take(place);
      }
      TimerHelper::EndTimer(TIMER_KEY_ZIP_FILE_EXTRACT, record->Name);
      if (manager.IsCachedAtVersion(*record)) continue;
      engine::Bundle::NoteChecksum(read.bytes, read.crc, std::move(read.opening));
      Cache(*record, std::move(read.bytes));
    }
    ++extracted;
    co_await engine::While([this] { return manager.IsMaxConcurrentDownloadReached(); });
  }
  LogManager::sendLogEvent(fmt::format("{} package loaded {} bundles", package.Name, extracted),
                           LogPriority::LOW);
}

const AssetVersionInfo* AssetPackageCacher::Listed(const std::string& entry, bool isLogged) const {
  const std::filesystem::path file = std::filesystem::path(entry).filename();
  if (file.empty()) return nullptr;
  const AssetVersionInfo* record = package.GetAssetInfo(file.stem().string());
  if (!record || !manager.IsCompatibleBundle(*record) || !record->HasSafeNames()) {
    if (isLogged) {
      LogManager::sendLogWarningEvent(
          fmt::format("Skipping bundle {} downloader because of incompatible version", file.string()),
          LogPriority::LOW);
    }
    return nullptr;
  }
  return record;
}

void AssetPackageCacher::Cache(const AssetVersionInfo& record, std::shared_ptr<const std::string> bytes) {
  // On the disk a little later, so that the start does not wait for it; it is read from memory until then.
  engine::File::WriteInBackground(AssetBundleManager::GetAssetBundleFilePath(record, true), bytes);
  ++openFileCount;
  ++manager.Status.CachedZipFile;

  const auto returned = [this, bytes] {
    engine::Bundle::ForgetChecksum(bytes);
    --openFileCount;
    ++extractedFileCount;
  };
  manager.CacheBundleFromZipFile(record, returned, returned);
}

void AssetPackageCacher::ReportError(std::string reason) {
  error = std::move(reason);
  LogManager::sendLogErrorEvent(fmt::format("AssetPackage :{} {}", package.Name, error), LogPriority::HIGH,
                                "AssetPackageCacher", "DownloadAndCachePackage");
}

}  // namespace quimbrell
