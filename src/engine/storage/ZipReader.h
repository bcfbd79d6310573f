#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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
  // The same for bytes that others hold too, which must not change while the reader lives.
  static ZipReader FromBytes(std::shared_ptr<const std::string> bytes);
  // For a program that starts the game again and again, each time in a process forked from its own: reads and
  // checks every entry now. From then on, here and in the processes forked from here, a reader of bytes that
  // are the same as these, byte for byte, reads its entries from what was read here: comparing the bytes with
  // these is what checks them. Throws as Read does.
  static void Share(std::string bytes);

  std::vector<std::string> Names() const;  // in archive order; a folder's ends in "/"
  bool Contains(std::string_view name) const;
  std::string Read(std::string_view name) const;
  // The same; an entry of a shared archive is not copied.
  std::shared_ptr<const std::string> ReadShared(std::string_view name) const;
  // The checksum of the whole entry that reading it checks its bytes against. Throws as Read does for an
  // entry that is missing or that names none.
  std::uint32_t Checksum(std::string_view name) const;

 private:
  ZipReader() = default;

  struct Discard {
    void operator()(zip* archive) const;
  };

  using Entries = std::map<std::string, std::shared_ptr<const std::string>, std::less<>>;

  std::shared_ptr<const std::string> bytes;  // boxed, because the archive points into it
  std::unique_ptr<zip, Discard> archive;
  const Entries* shared = nullptr;  // what was read of the same bytes once they were shared
};

}  // namespace engine
