#pragma once

#include <filesystem>
#include <span>

#include "packer/Item.h"

namespace packer {

enum class Compression { None, WhereItHelps };

struct ArchivedFile {
  std::string name;
  std::string_view bytes;
};

// The same files always give the same bytes.
std::string Zip(std::span<const ArchivedFile> files, Compression compression);

// A bundle about to be written. The items must outlive it.
class BundleArchive {
 public:
  BundleArchive(std::string name, std::span<const Item> items);

  const std::string& Hash() const { return index.hash; }
  std::string Bytes(Compression compression) const;
  // Leaves the file alone if it is this very bundle already, compressed as it would be now.
  void Write(const std::filesystem::path& file, Compression compression) const;

 private:
  bool IsIn(const std::filesystem::path& file, Compression compression) const;

  engine::BundleIndex index;
  std::vector<ArchivedFile> files;
};

}  // namespace packer
