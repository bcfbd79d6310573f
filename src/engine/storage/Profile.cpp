/*
 * Opens a folder as the process's one current profile, holds a lock on it and serves its paths,
 * size limit and set-aside files through static members. The constructor locks the folder, empties
 * the temporary one, makes itself current and loads the preferences. The destructor saves them,
 * waits for the background writes and stops being current, and only then does the lock member
 * close. Static members that need a profile reach it through Current, which throws when there is
 * none.
 */
#include "engine/storage/Profile.h"

#include <date/date.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/base/Time.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view PersistentName = "files";
constexpr std::string_view TemporaryName = "temporary";
constexpr std::string_view DamagedName = "damaged";

Profile* current = nullptr;
int openings = 0;

Profile& Current() {
  if (!current) throw std::logic_error("No profile is open. Create an engine::Profile before using storage.");
  return *current;
}

}  // namespace

Profile::Lock::Lock(const fs::path& folder) {
  File::CreateFolder(folder);
  // The lock sits on the folder itself, so no lock file is needed, and O_CLOEXEC keeps a program
  // started by exec from inheriting it.
  file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) throw IoError(fmt::format("Cannot open {}: {}", folder.string(), std::strerror(errno)));
  if (flock(file, LOCK_EX | LOCK_NB) == 0) return;
  // The destructor does not run when the constructor throws, so the descriptor is closed by hand.
  close(file);
  throw IoError(fmt::format(
      "The game is already running on the profile {}. Close it, or choose another with --profile.",
      folder.string()));
}

Profile::Lock::~Lock() { close(file); }

// The lock is a member and so is taken before the body runs: a second copy fails there, before it
// could delete the temporary files of the running one. Inside the body, the plain name is the
// parameter, and the absolute path is this->folder.
Profile::Profile(const fs::path& folder) : folder(fs::absolute(folder)), lock(folder) {
  if (current) throw std::logic_error("Another profile is still open.");
  File::Delete(folder / TemporaryName);
  File::CreateFolder(folder / TemporaryName);
  File::CreateFolder(folder / PersistentName);
  current = this;  // damaged preferences are set aside
  try {
    Preferences::Open(this->folder / "preferences.json");
  } catch (...) {
    // No destructor runs for a profile whose constructor throws, so the pointer would be left
    // dangling.
    current = nullptr;
    throw;
  }
  ++openings;
}

Profile::~Profile() {
  Preferences::Close();
  File::AwaitWrites();  // before the lock lets another copy in
  current = nullptr;
}

fs::path Profile::DefaultFolder() {
  // A relative folder would depend on where the game was started from, so it counts as unset.
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && fs::path(data).is_absolute()) return fs::path(data) / "quimbrell";
  // Without HOME the path is relative to the working directory.
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / ".local/share/quimbrell";
}

bool Profile::IsOpen() { return current != nullptr; }

int Profile::Openings() { return openings; }

const fs::path& Profile::Folder() { return Current().folder; }

fs::path Profile::PersistentFolder() { return Folder() / PersistentName; }

fs::path Profile::TemporaryFolder() { return Folder() / TemporaryName; }

fs::path Profile::SetAsideFolder() {
  Profile& open = Current();
  if (!open.setAsideFolder.empty()) return open.setAsideFolder;
  // Floored to whole seconds, as %S would otherwise print the fraction too.
  const std::string stamp = date::format(std::locale::classic(), "%Y-%m-%d_%H-%M-%S",
                                         std::chrono::floor<std::chrono::seconds>(Time::UtcNow()));
  fs::path folder = open.folder / DamagedName / stamp;
  // Two openings within one second get the same stamp, so the later folder becomes stamp-2, then
  // stamp-3.
  for (int copy = 2; fs::exists(folder); ++copy)
    folder = open.folder / DamagedName / fmt::format("{}-{}", stamp, copy);
  File::CreateFolder(folder);
  return open.setAsideFolder = folder;
}

fs::path Profile::SetAside(const fs::path& file) {
  // Compared as text, without following links: in a profile at /p, /p/files/a gives files/a and
  // lands in damaged/stamp/files/a, while /q/a gives ../q/a and is refused.
  const fs::path inside =
      fs::absolute(file).lexically_normal().lexically_relative(Folder().lexically_normal());
  if (inside.empty() || *inside.begin() == ".." || *inside.begin() == DamagedName)
    throw IoError(fmt::format("{} is not a file of the profile's to set aside", file.string()));
  File::AwaitWrites();  // a write on its way would bring the file back
  const fs::path to = SetAsideFolder() / inside;
  File::CreateFolder(to.parent_path());
  std::error_code error;
  fs::rename(file, to, error);
  if (error) throw IoError(fmt::format("Cannot set {} aside: {}", file.string(), error.message()));
  return SetAsideFolder();
}

void Profile::SetSizeLimit(std::optional<std::uint64_t> bytes) { Current().sizeLimit = bytes; }

std::uint64_t Profile::UsedBytes() {
  File::AwaitWrites();  // so that no draft counts
  std::uint64_t total = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder())) {
    total += File::Size(entry.path());
  }
  return total;
}

bool Profile::HasRoomFor(const std::filesystem::path& file, std::uint64_t bytes) {
  // Settled first, because UsedBytes waits for the writer and walks the whole folder.
  if (!current || !current->sizeLimit) return true;
  const fs::path inside =
      fs::absolute(file).lexically_normal().lexically_relative(current->folder.lexically_normal());
  const bool isOutside = inside.empty() || *inside.begin() == "..";
  // With a limit of 100 and 80 in use, 20 more bytes fit and 21 do not. Files outside the profile
  // are not limited.
  return isOutside || UsedBytes() + bytes <= *current->sizeLimit;
}

}  // namespace engine
