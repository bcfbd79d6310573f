#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace engine {

// Reads a ZIP archive. A damaged archive or entry, or a missing one, is an IoError with the reason.
class ZipReader {
 public:
  static ZipReader FromFile(const std::filesystem::path& path);
  static ZipReader FromBytes(std::string bytes);

  std::vector<std::string> Names() const;  // in archive order; a folder's ends in "/"
  bool Contains(std::string_view name) const;
  std::string Read(std::string_view name) const;

 private:
  ZipReader() = default;

  struct Discard {
    void operator()(zip* archive) const;
  };

  std::unique_ptr<std::string> bytes;  // boxed, because the archive points into it
  std::unique_ptr<zip, Discard> archive;
};

}  // namespace engine
