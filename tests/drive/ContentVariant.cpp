/*
 * Copies the content to a scratch folder, lays the changes over it and has the separate pack
 * program build what Served returns.
 */
#include "tests/drive/ContentVariant.h"

#include "engine/base/Text.h"
#include "engine/content/PackedContent.h"

namespace drive {

namespace fs = std::filesystem;

ContentVariant::ContentVariant(const fs::path& changes) {
  const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path sources = scratch.Path() / "sources";
  fs::copy(programs / "../../../content", sources, fs::copy_options::recursive);
  // Levels are replaced as a whole, since merging would leave the game's own among them.
  if (fs::exists(changes / "levels")) fs::remove_all(sources / "levels");
  fs::copy(changes, sources, fs::copy_options::recursive | fs::copy_options::overwrite_existing);

  // In a process of its own, since checking content takes an engine.
  const std::string command =
      fmt::format("{} --content {} --output {} >/dev/null", ShellWord(programs / "quimbrell-pack"),
                  ShellWord(sources), ShellWord(scratch.Path() / "packed"));
  if (std::system(command.c_str()) != 0) throw engine::Error("{} cannot be packed", changes.string());
}

fs::path ContentVariant::Served() const {
  return scratch.Path() / "packed" / engine::PackedContent::servedFolder;
}

// An inner quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellWord(const fs::path& path) { return "'" + engine::ReplaceAll(path, "'", "'\\''") + "'"; }

}  // namespace drive
