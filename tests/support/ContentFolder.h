#pragma once

#include "engine/content/PackedContent.h"
#include "engine/storage/File.h"
#include "engine/storage/ScratchFolder.h"
#include "packer/Packer.h"

// Content sources written by a test, and what the real packer makes of them.
class ContentFolder {
 public:
  explicit ContentFolder(std::string_view bundles = "<Bundles/>") { Write("bundles.xml", bundles); }

  void Write(std::string_view name, std::string_view text) const {
    engine::File::Write(Sources() / name, text);
  }
  void Pack() const { packer::Packer{Sources(), Cache()}.Pack(Output()); }

  std::filesystem::path Sources() const { return scratch.Path() / "sources"; }
  std::filesystem::path Cache() const { return scratch.Path() / "cache"; }
  std::filesystem::path Output() const { return scratch.Path() / "output"; }
  std::filesystem::path Served() const { return Output() / engine::PackedContent::servedFolder; }

  // The published file of that bundle or package.
  std::filesystem::path FileOf(const std::string& name) const {
    for (const auto& file : std::filesystem::directory_iterator(Served() / "Android")) {
      if (file.path().filename().string().starts_with(name + "_")) return file.path();
    }
    throw engine::Error("{} is not published", name);
  }

 private:
  engine::ScratchFolder scratch;
};

// Changes one byte in the middle of a file.
inline void Damage(const std::filesystem::path& file) {
  std::string bytes = engine::File::Read(file);
  bytes[bytes.size() / 2] ^= 0x55;
  engine::File::Write(file, bytes);
}
