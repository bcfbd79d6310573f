/*
 * Turns engine::IoError from file writes into false, so that a caller can go on to another root or
 * give up. Lookup and saving walk the roots of persistentDataPaths in the same order, while
 * GetPersistentDataPath builds its folder from the filesystem root instead.
 */
#include "data/store/PersistentHelper.h"

#include "engine/base/Log.h"
#include "engine/crypto/Uuid.h"
#include "engine/storage/File.h"
#include "engine/storage/Profile.h"

namespace quimbrell {
namespace {

namespace fs = std::filesystem;
using engine::File;
using engine::Log;

bool TryWrite(const fs::path& path, std::string_view bytes) {
  try {
    File::Write(path, bytes);
    return true;
  } catch (const engine::IoError& error) {
    Log::Warning(fmt::format("couldn't save data to: {} ({})", path.string(), error.what()));
    return false;
  }
}

}  // namespace

std::vector<fs::path> PersistentHelper::persistentDataPaths() {
  return {engine::Profile::PersistentFolder()};
}

std::optional<fs::path> PersistentHelper::GetPersistentDataPath(
    std::span<const std::string_view> components) {
  // The names "var" and "game" give "/var/game", an absolute path, of which only the last folder
  // may be created here.
  const fs::path folder = fmt::format("/{}", fmt::join(components, "/"));
  std::error_code error;
  if (!fs::is_directory(folder.parent_path(), error)) return std::nullopt;
  // False means that the folder was there already or could not be made, so the check below
  // decides.
  if (fs::create_directory(folder, error)) Log::Info("creating directory: " + folder.string());
  if (IsDirectoryWritable(folder)) return folder;
  Log::Warning("persistent data path not writable: " + folder.string());
  return std::nullopt;
}

bool PersistentHelper::IsDirectoryWritable(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return false;
  try {
    // A fresh name keeps the probe from overwriting a file that the folder already holds.
    const fs::path probe = folder / engine::Uuid::New();
    File::Write(probe, {});
    File::Delete(probe);
    return true;
  } catch (const engine::IoError&) {
    return false;
  }
}

std::optional<fs::path> PersistentHelper::GetPersistentFile(const fs::path& relativePath) {
  for (const fs::path& root : persistentDataPaths()) {
    if (File::Exists(root / relativePath)) return root / relativePath;
  }
  return std::nullopt;
}

bool PersistentHelper::SaveData(const fs::path& relativePath, std::string_view bytes) {
  for (const fs::path& root : persistentDataPaths()) {
    // The first success ends the loop, leaving later roots untouched.
    if (TryWrite(root / relativePath, bytes)) return true;
  }
  Log::Warning("couldn't save data to any persistent data path");
  return false;
}

}  // namespace quimbrell
