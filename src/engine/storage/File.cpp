#include "engine/storage/File.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "engine/storage/Profile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Check(std::error_code error, std::string_view action, const fs::path& path) {
  if (error) throw IoError(fmt::format("Cannot {} {}: {}", action, path.string(), error.message()));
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

 private:
  void Fail(std::string_view action) const { Check({errno, std::generic_category()}, action, path); }

  const fs::path& path;
  const int file;
};

}  // namespace

bool File::Exists(const Path& path) {
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

std::uint64_t File::Size(const Path& path) {
  std::error_code error;
  const std::uint64_t size = fs::file_size(path, error);
  return error ? 0 : size;
}

std::string File::Read(const Path& path) { return OpenFile(path, O_RDONLY).ReadAll(); }

void File::Write(const Path& path, std::string_view bytes) {
  CheckRoom(path, bytes.size());
  CreateFolder(path.parent_path());
  const Path draft = path.string() + ".tmp";
  std::error_code error;
  try {
    OpenFile file(draft, O_WRONLY | O_CREAT | O_TRUNC);
    file.WriteAll(bytes);
    file.Flush();
    fs::rename(draft, path, error);
    Check(error, "replace", path);
  } catch (const IoError&) {
    fs::remove(draft, error);
    throw;
  }
}

void File::Copy(const Path& from, const Path& to) { Write(to, Read(from)); }

void File::Append(const Path& path, std::string_view bytes) {
  CheckRoom(path, bytes.size());
  CreateFolder(path.parent_path());
  OpenFile(path, O_WRONLY | O_CREAT | O_APPEND).WriteAll(bytes);
}

void File::Truncate(const Path& path, std::uint64_t size) {
  std::error_code error;
  fs::resize_file(path, std::min(size, Size(path)), error);
  Check(error, "truncate", path);
}

void File::Delete(const Path& path) {
  std::error_code error;
  fs::remove_all(path, error);
  Check(error, "delete", path);
}

void File::CreateFolder(const Path& path) {
  std::error_code error;
  if (!path.empty()) fs::create_directories(path, error);
  Check(error, "create", path);
}

}  // namespace engine
