#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quimbrell {

// Finds writable folders for plain files, and keeps such files in the first that takes them. A desktop has
// only the profile's.
struct PersistentHelper {
  using Path = std::filesystem::path;

  static std::vector<Path> persistentDataPaths();

  // The folder of these names below the root, created if its parent exists. Nothing unless it is writable.
  static std::optional<Path> GetPersistentDataPath(std::span<const std::string_view> components);
  static bool IsDirectoryWritable(const Path& folder);

  static std::optional<Path> GetPersistentFile(const Path& relativePath);
  static bool SaveData(const Path& relativePath, std::string_view bytes);
};

}  // namespace quimbrell
