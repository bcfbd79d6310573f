#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A file could not be read or written. The message names the file and the reason.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whole-file operations. Those that write create missing folders and respect the profile's size limit.
// Every failure is an IoError.
class File {
 public:
  using Path = std::filesystem::path;

  static bool Exists(const Path& path);
  static std::uint64_t Size(const Path& path);  // 0 when there is no such file
  static std::string Read(const Path& path);

  // Whenever the process dies, the file holds either all of its old bytes or all of the new ones.
  static void Write(const Path& path, std::string_view bytes);
  static void Copy(const Path& from, const Path& to);

  static void Append(const Path& path, std::string_view bytes);
  static void Truncate(const Path& path, std::uint64_t size);

  // Removes a file, or a folder with all that it holds. A missing one is no error.
  static void Delete(const Path& path);
  static void CreateFolder(const Path& path);
};

}  // namespace engine
