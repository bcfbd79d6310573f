#include "engine/storage/ScratchFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/storage/File.h"

namespace engine {
namespace {

// The folders that stand, each with the process that made it, for a child forked from that one inherits the
// list but not the folders.
struct Standing {
  std::mutex mutex;
  std::map<std::filesystem::path, pid_t> folders;
};

// Never destroyed: the exit handlers run after the destructors of what was made after it.
Standing& StandingFolders() {
  static auto* const standing = [] {
    auto* made = new Standing;
    std::atexit(ScratchFolder::RemoveAll);
    std::at_quick_exit(ScratchFolder::RemoveAll);
    return made;
  }();
  return *standing;
}

// A write on its way to the folder would otherwise put back a file into it as it is removed, and the removal
// then fails on a folder that is not empty.
void Remove(const std::filesystem::path& path) {
  File::AwaitWritten(File::WritesHandedOver());
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string name = std::filesystem::temp_directory_path() / "quimbrell-XXXXXX";
  Standing& standing = StandingFolders();
  if (!mkdtemp(name.data())) throw IoError(fmt::format("Cannot create {}: {}", name, std::strerror(errno)));
  path = name;
  const std::scoped_lock hold(standing.mutex);
  standing.folders[path] = getpid();
}

// A forked child ends a static one as it exits, and the folder is its parent's still.
ScratchFolder::~ScratchFolder() {
  Standing& standing = StandingFolders();
  const std::scoped_lock hold(standing.mutex);
  const auto folder = standing.folders.find(path);
  if (folder != standing.folders.end() && folder->second != getpid()) return;
  Remove(path);
  if (folder != standing.folders.end()) standing.folders.erase(folder);
}

void ScratchFolder::RemoveAll() {
  Standing& standing = StandingFolders();
  const std::scoped_lock hold(standing.mutex);
  for (auto folder = standing.folders.begin(); folder != standing.folders.end();) {
    if (folder->second != getpid()) {
      ++folder;
      continue;
    }
    Remove(folder->first);
    folder = standing.folders.erase(folder);
  }
}

}  // namespace engine
