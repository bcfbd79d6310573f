#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// The folder that holds everything one installation of the game keeps. It is open, and locked against other
// copies of the game, for as long as this object lives; the static members speak of the open one.
class Profile {
 public:
  // Creates the folder if need be and loads its preferences. Throws IoError when it is in use.
  explicit Profile(const std::filesystem::path& folder);
  Profile(const Profile&) = delete;
  ~Profile();  // saves the preferences

  static std::filesystem::path DefaultFolder();  // under XDG_DATA_HOME

  static bool IsOpen();
  // Counts the profiles opened in this process, so that what is kept in memory of one opening's files is told
  // from the next's, which another copy of the game may have changed meanwhile.
  static int Openings();
  static const std::filesystem::path& Folder();
  static std::filesystem::path PersistentFolder();  // saves and caches
  static std::filesystem::path TemporaryFolder();   // emptied at every start

  // Moves a file that the game cannot read out of its way, so that nothing it writes later replaces it: into
  // SetAsideFolder(), at the same place as within the profile. Returns that folder. Throws IoError when the
  // file cannot be moved.
  static std::filesystem::path SetAside(const std::filesystem::path& file);
  // This run's folder under damaged/, made at the first call; an earlier run's is never reused.
  static std::filesystem::path SetAsideFolder();

  // Stands in for a small disk: a write into the profile that would take it past this many bytes fails.
  static void SetSizeLimit(std::optional<std::uint64_t> bytes);
  static std::uint64_t UsedBytes();
  static bool HasRoomFor(const std::filesystem::path& file, std::uint64_t bytes);

 private:
  // The system releases it however the process ends, so a crash never leaves a profile locked.
  class Lock {
   public:
    explicit Lock(const std::filesystem::path& folder);
    Lock(const Lock&) = delete;
    ~Lock();

   private:
    int file;
  };

  std::filesystem::path folder;
  Lock lock;
  std::optional<std::uint64_t> sizeLimit;
  std::filesystem::path setAsideFolder;  // made by the run's first SetAside
};

}  // namespace engine
