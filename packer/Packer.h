#pragma once

#include <filesystem>

namespace packer {

// Content sources in, bundles out. Both operations throw the problems they find, one "file:line: reason" a
// line.
struct Packer {
  void Pack(const std::filesystem::path& output) const;
  // `art` is a folder or a file inside the sources.
  void DrawSheet(const std::filesystem::path& art, const std::filesystem::path& picture) const;

  std::filesystem::path sources;
  std::filesystem::path cache;
};

}  // namespace packer
