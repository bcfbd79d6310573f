#include "packer/Cache.h"

#include <unistd.h>

#include "engine/crypto/Crypto.h"
#include "engine/storage/File.h"
#include "engine/storage/ZipReader.h"
#include "packer/Archives.h"

namespace packer {
namespace {

// Raise this whenever the same source would now give other art, sound or fonts.
constexpr int Recipe = 2;

std::optional<Items> Read(const std::filesystem::path& file) try {
  const auto archive = engine::ZipReader::FromFile(file);
  Items items;
  for (engine::BundleEntry& entry :
       engine::BundleIndex::Parse(archive.Read(engine::BundleIndex::FileName)).entries) {
    std::string bytes = entry.extension.empty() ? "" : archive.Read(entry.FileName());
    items.push_back({std::move(entry), std::move(bytes)});
  }
  return items;
} catch (const engine::IoError&) {
  return std::nullopt;
}

}  // namespace

std::filesystem::path Cache::DefaultFolder() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"))
    return std::filesystem::path(cache) / "quimbrell/content";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home ? home : ".") / ".cache/quimbrell/content";
}

Items Cache::Get(std::initializer_list<std::string_view> ingredients,
                 const std::function<Items()>& make) const {
  const auto file =
      folder / engine::crypto::Md5Hex(fmt::format("{}\f{}", Recipe, fmt::join(ingredients, "\f")));
  if (std::optional<Items> kept = Read(file)) return std::move(*kept);
  Items items = make();
  // Another packer may be writing the same entry, so each has a draft of its own.
  const std::string draft = fmt::format("{}.{}", file.string(), gettid());
  engine::File::Write(draft, BundleArchive("", items).Bytes(Compression::None));
  std::filesystem::rename(draft, file);
  return items;
}

}  // namespace packer
