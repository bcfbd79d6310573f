#include "engine/storage/File.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Loop.h"
#include "engine/base/Log.h"
#include "engine/storage/Profile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Check(std::error_code error, std::string_view action, const fs::path& path) {
  if (error) throw IoError(fmt::format("Cannot {} {}: {}", action, path.string(), error.message()), error);
}

void CheckRoom(const fs::path& path, std::uint64_t bytes) {
  if (!Profile::HasRoomFor(path, bytes)) Check(make_error_code(std::errc::no_space_on_device), "write", path);
}

class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags) : path(path), file(open(path.c_str(), flags | O_CLOEXEC, 0600)) {
    if (file < 0) Fail("open");
  }
  OpenFile(const OpenFile&) = delete;
  ~OpenFile() { close(file); }

  std::string ReadAll() {
    std::string bytes;
    bytes.reserve(File::Size(path));
    std::array<char, 65536> block;
    while (const ssize_t count = read(file, block.data(), block.size())) {
      if (count > 0) bytes.append(block.data(), count);
      if (count < 0 && errno != EINTR) Fail("read");
    }
    return bytes;
  }

  void WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t count = write(file, bytes.data(), bytes.size());
      if (count > 0) bytes.remove_prefix(count);
      if (count < 0 && errno != EINTR) Fail("write");
    }
  }

  void Flush() {
    if (fdatasync(file) != 0) Fail("write");
  }

  void Reserve(off_t from, off_t length) {
    if (fallocate(file, 0, from, length) == 0) return;
    if (errno != EOPNOTSUPP) Fail("write");
    static const std::string zeros(65536, '\0');
    for (off_t at = from; at < from + length;) {
      const auto count = pwrite(file, zeros.data(), std::min<off_t>(from + length - at, zeros.size()), at);
      if (count > 0) at += count;
      if (count < 0 && errno != EINTR) Fail("write");
    }
  }

 private:
  void Fail(std::string_view action) const { Check({errno, std::generic_category()}, action, path); }

  const fs::path& path;
  const int file;
};

// Whether the profile that a file was written into is still there: a profile thrown away by another program
// while the game still runs holds nobody's files any more.
bool IsGone(const fs::path& profile) {
  std::error_code error;
  return !profile.empty() && !fs::is_directory(profile, error);
}

// A draft beside the file, flushed, then renamed over it: a rename either happens whole or not at all. A
// draft or a folder that something else removes on the way, as another program may, is made again, unless
// the profile that holds them has gone with them.
void Replace(const fs::path& path, std::string_view bytes, const fs::path& profile = {}) {
  constexpr int mostAttempts = 3;
  const fs::path draft = path.string() + ".tmp";
  for (int attempt = 1;; ++attempt) {
    std::error_code error;
    try {
      if (attempt > 1) File::CreateFolder(path.parent_path());
      OpenFile file(draft, O_WRONLY | O_CREAT | O_TRUNC);
      file.WriteAll(bytes);
      file.Flush();
      fs::rename(draft, path, error);
      if (error != std::errc::no_such_file_or_directory || attempt == mostAttempts || IsGone(profile))
        return Check(error, "replace", path);
    } catch (const IoError&) {
      fs::remove(draft, error);
      if (fs::is_directory(path.parent_path(), error) || attempt == mostAttempts || IsGone(profile)) throw;
    }
  }
}

// Replaces files on a thread of its own, one after the other in the order they were handed over. Until a file
// is written, the main thread reads it from here, and waits for it before it touches that file in another
// way.
class DiskWriter {
 public:
  using Bytes = std::shared_ptr<const std::string>;

  static DiskWriter* Find() { return instance.get(); }
  static DiskWriter& Get() {
    if (!instance) {
      // A child process has none of its parent's threads, so it starts a writer of its own; it forgets the
      // parent's, as destroying that would wait for a thread that is not there.
      [[maybe_unused]] static const int forgetsInChild =
          pthread_atfork(nullptr, nullptr, [] { static_cast<void>(instance.release()); });
      instance.reset(new DiskWriter);
    }
    return *instance;
  }

  DiskWriter(const DiskWriter&) = delete;
  ~DiskWriter() {
    {
      const std::scoped_lock hold(mutex);
      isStopping = true;
    }
    changed.notify_all();
    thread.join();
  }

  // The key is the path made absolute; the failure names the path as it was given. No bytes delete the file.
  // A source, also made absolute, is a file that may hold the same bytes already (see Link).
  void Add(const fs::path& key, const fs::path& given, fs::path profile, Bytes bytes, fs::path source = {}) {
    {
      const std::scoped_lock hold(mutex);
      Pending& pending = pendingFiles[key];
      pending.bytes = bytes;
      ++pending.count;
      ++handedOver;
      jobs.push_back({key, given, std::move(profile), std::move(bytes), std::move(source)});
    }
    changed.notify_all();
  }

  // The file is changed by other means than the writer, so that what it wrote there is no longer known.
  void Forget(const fs::path& path) {
    const std::scoped_lock hold(mutex);
    writtenFrom.erase(path);
  }

  // Absent when nothing is on its way to that file; no bytes when its deletion is.
  std::optional<Bytes> Newest(const fs::path& path) {
    const std::scoped_lock hold(mutex);
    const auto found = pendingFiles.find(path);
    return found == pendingFiles.end() ? std::nullopt : std::optional(found->second.bytes);
  }

  void Await(const fs::path& path) {
    std::unique_lock hold(mutex);
    changed.wait(hold, [&] { return !pendingFiles.contains(path); });
  }

  bool IsIdle() {
    const std::scoped_lock hold(mutex);
    return pendingFiles.empty();
  }

  std::uint64_t HandedOver() {
    const std::scoped_lock hold(mutex);
    return handedOver;
  }

  // The jobs are done in the order they came.
  bool HasDone(std::uint64_t count) {
    const std::scoped_lock hold(mutex);
    return done >= count;
  }

  void AwaitDone(std::uint64_t count) {
    std::unique_lock hold(mutex);
    changed.wait(hold, [&] { return done >= count; });
  }

  void AwaitAll() {
    std::unique_lock hold(mutex);
    changed.wait(hold, [&] { return pendingFiles.empty(); });
  }

  // On the main thread, which alone may log and call the game.
  void ReportFailures() {
    std::vector<Failure> failed;
    fs::path gone;
    {
      const std::scoped_lock hold(mutex);
      failed.swap(failures);
      // Taken rather than copied, which each frame did for the rest of the run once a profile had gone.
      gone = std::exchange(goneProfile, {});
    }
    for (const auto& [path, message, code] : failed) {
      Log::Error(message);
      File::WriteFailed().FireProtected(path, code);
    }
    if (!gone.empty() && gone != goneTold) {
      goneTold = gone;
      Log::Warning(
          "The profile's folder has been removed while the game runs: nothing more is written into it");
    }
  }

 private:
  struct Job {
    fs::path path;
    fs::path given;
    fs::path profile;  // the open profile's folder when the file lies in it
    Bytes bytes;
    fs::path source;
  };
  struct Pending {
    Bytes bytes;  // the last handed over
    int count = 0;
  };
  struct Failure {
    fs::path given;
    std::string message;
    std::error_code code;
  };

  DiskWriter() : thread([this] { Run(); }) {}

  // Whether the job's file has become a second name of its source, which this writer has written from the
  // very same bytes, and which has not been touched since: a bundle unpacked for loading is then not written
  // a second time into the cache. The draft and its rename keep the file whole or absent at any moment.
  bool Link(const Job& job) {
    if (job.source.empty()) return false;
    {
      const std::scoped_lock hold(mutex);
      const auto written = writtenFrom.find(job.source);
      if (written == writtenFrom.end() || written->second.lock() != job.bytes) return false;
    }
    std::error_code error;
    if (fs::file_size(job.source, error) != job.bytes->size() || error) return false;
    const fs::path draft = job.path.string() + ".tmp";
    fs::remove(draft, error);
    fs::create_hard_link(job.source, draft, error);
    if (!error) fs::rename(draft, job.path, error);
    if (!error) return true;
    fs::remove(draft, error);
    return false;  // a file system without such links, say: the bytes are written instead
  }

  void Run() {
    std::unique_lock hold(mutex);
    while (true) {
      changed.wait(hold, [&] { return isStopping || !jobs.empty(); });
      if (jobs.empty()) return;
      const Job job = std::move(jobs.front());
      jobs.pop_front();
      hold.unlock();
      std::optional<IoError> failure;
      // A removed profile's folder is not made again for what was on its way to it.
      const bool isGone = IsGone(job.profile);
      bool isWritten = false;
      try {
        if (!isGone && job.bytes) {
          File::CreateFolder(job.path.parent_path());
          if (!Link(job)) Replace(job.path, *job.bytes, job.profile);
          isWritten = true;
        } else if (!isGone) {
          std::error_code error;
          fs::remove(job.path, error);
          Check(error, "delete", job.path);
        }
      } catch (const IoError& error) {
        if (!IsGone(job.profile)) failure = error;
      }
      hold.lock();
      std::erase_if(writtenFrom, [](const auto& entry) { return entry.second.expired(); });
      if (isWritten) {
        writtenFrom[job.path] = job.bytes;
      } else {
        writtenFrom.erase(job.path);
      }
      if (IsGone(job.profile)) goneProfile = job.profile;
      if (failure) failures.push_back({job.given, failure->what(), failure->code()});
      if (--pendingFiles[job.path].count == 0) pendingFiles.erase(job.path);
      ++done;
      changed.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> jobs;
  std::map<fs::path, Pending> pendingFiles;
  std::vector<Failure> failures;
  // What the writer last put into each file, while others still hold those bytes.
  std::map<fs::path, std::weak_ptr<const std::string>> writtenFrom;
  bool isStopping = false;
  std::uint64_t handedOver = 0;  // jobs, ever
  std::uint64_t done = 0;
  // The last removed profile that a write was dropped for, until the main thread takes it.
  fs::path goneProfile;
  fs::path goneTold;   // on the main thread
  std::thread thread;  // last, so that it starts after the rest is made

  static inline std::unique_ptr<DiskWriter> instance;
};

fs::path KeyOf(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

// The open profile's folder if the file lies in it, else empty.
fs::path ProfileOf(const fs::path& key) {
  if (!Profile::IsOpen()) return {};
  const fs::path inside = key.lexically_relative(Profile::Folder().lexically_normal());
  return inside.empty() || *inside.begin() == ".." ? fs::path() : Profile::Folder();
}

std::optional<DiskWriter::Bytes> Newest(const fs::path& path) {
  DiskWriter* writer = DiskWriter::Find();
  return writer ? writer->Newest(KeyOf(path)) : std::nullopt;
}

// Before a change that does not go through the writer.
void AwaitAndForget(const fs::path& path) {
  if (DiskWriter* writer = DiskWriter::Find()) {
    const fs::path key = KeyOf(path);
    writer->Await(key);
    writer->Forget(key);
  }
}

[[maybe_unused]] const bool reportsFailures = [] {
  Loop::On(Phase::Network).Subscribe(Owner::Forever(), [] {
    if (DiskWriter* writer = DiskWriter::Find()) writer->ReportFailures();
  });
  return true;
}();

}  // namespace

bool File::Exists(const Path& path) {
  if (const auto bytes = Newest(path)) return *bytes != nullptr;
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

std::uint64_t File::Size(const Path& path) {
  if (const auto bytes = Newest(path)) return *bytes ? (*bytes)->size() : 0;
  std::error_code error;
  const std::uint64_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

std::string File::Read(const Path& path) {
  if (const auto bytes = Newest(path)) {
    if (!*bytes) Check(make_error_code(std::errc::no_such_file_or_directory), "open", path);
    return **bytes;
  }
  return OpenFile(path, O_RDONLY).ReadAll();
}

std::shared_ptr<const std::string> File::ReadShared(const Path& path) {
  if (const auto bytes = Newest(path)) {
    if (!*bytes) Check(make_error_code(std::errc::no_such_file_or_directory), "open", path);
    return *bytes;
  }
  return std::make_shared<const std::string>(OpenFile(path, O_RDONLY).ReadAll());
}

void File::Write(const Path& path, std::string_view bytes) {
  CheckRoom(path, bytes.size());
  CreateFolder(path.parent_path());
  AwaitAndForget(path);
  Replace(path, bytes);
}

void File::WriteInBackground(const Path& path, std::string bytes) {
  WriteInBackground(path, std::make_shared<const std::string>(std::move(bytes)));
}

void File::WriteInBackground(const Path& path, std::shared_ptr<const std::string> bytes) {
  WriteInBackground(path, std::move(bytes), {});
}

void File::WriteInBackground(const Path& path, std::shared_ptr<const std::string> bytes, const Path& source) {
  if (!bytes) throw IoError(fmt::format("Cannot write {}: there are no bytes", path.string()));
  CheckRoom(path, bytes->size());
  const fs::path key = KeyOf(path);
  DiskWriter::Get().Add(key, path, ProfileOf(key), std::move(bytes), source.empty() ? source : KeyOf(source));
}

void File::DeleteInBackground(const Path& path) {
  const fs::path key = KeyOf(path);
  DiskWriter::Get().Add(key, path, ProfileOf(key), nullptr);
}

void File::AwaitWrites() {
  if (DiskWriter* writer = DiskWriter::Find()) {
    writer->AwaitAll();
    writer->ReportFailures();
  }
}

bool File::IsWriting() {
  DiskWriter* writer = DiskWriter::Find();
  return writer && !writer->IsIdle();
}

std::uint64_t File::WritesHandedOver() {
  DiskWriter* writer = DiskWriter::Find();
  return writer ? writer->HandedOver() : 0;
}

bool File::HaveWritten(std::uint64_t count) {
  DiskWriter* writer = DiskWriter::Find();
  return !writer || writer->HasDone(count);
}

void File::AwaitWritten(std::uint64_t count) {
  if (DiskWriter* writer = DiskWriter::Find()) writer->AwaitDone(count);
}

Event<const File::Path&, std::error_code>& File::WriteFailed() {
  static Event<const Path&, std::error_code> failed;
  return failed;
}

void File::Copy(const Path& from, const Path& to) { Write(to, Read(from)); }

void File::Append(const Path& path, std::string_view bytes) {
  CheckRoom(path, bytes.size());
  CreateFolder(path.parent_path());
  AwaitAndForget(path);
  OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

void File::Truncate(const Path& path, std::uint64_t size) {
  AwaitAndForget(path);
  std::error_code error;
  fs::resize_file(path, std::min(size, Size(path)), error);
  Check(error, "truncate", path);
}

void File::Reserve(const Path& path, std::uint64_t size) {
  const std::uint64_t held = Size(path);
  if (size <= held) return;
  CheckRoom(path, size - held);
  CreateFolder(path.parent_path());
  AwaitAndForget(path);
  OpenFile(path, O_WRONLY | O_CREAT).Reserve(static_cast<off_t>(held), static_cast<off_t>(size - held));
}

// What is deleted may be a folder that files are on their way to, or that the writer has yet to make.
void File::Delete(const Path& path) {
  std::error_code error;
  // A file still on its way to the disk is waited for alone: its write would bring it back.
  if (fs::is_regular_file(path, error) || Newest(path).value_or(nullptr)) {
    AwaitAndForget(path);
  } else if (DiskWriter* writer = DiskWriter::Find()) {
    writer->AwaitAll();
  }
  fs::remove_all(path, error);
  Check(error, "delete", path);
}

void File::CreateFolder(const Path& path) {
  std::error_code error;
  if (!path.empty()) fs::create_directories(path, error);
  Check(error, "create", path);
}

}  // namespace engine
