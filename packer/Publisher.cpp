/*
 * Sorts compiled items into the planned bundles and the built-in set, writes them as archives, and
 * records each bundle and package in a catalogue. The steps feed one another: packages copy the
 * records of bundles already published, the main catalogue needs both, and its hash is the content
 * version that goes into the built-in file. The path of each archive written is remembered, and
 * the clean-up at the end deletes whatever else lies in the served and shipped folders. The
 * catalogues only grow, so a second Publish on the same object would list everything twice.
 */
#include "packer/Publisher.h"

#include "assets/ContentNames.h"
#include "engine/content/BundleManifest.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/PackedContent.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/File.h"
#include "packer/Archives.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
namespace names = quimbrell::ContentNames;
using engine::File;
using engine::PackedContent;

constexpr const char* Variant = "standard";
constexpr const char* VersionFile = "version.json";
constexpr const char* CatalogueBundle = "collections";

template <class Record>
Items AsOnlyItem(const std::string& name, const Record& record) {
  return {{{std::string(engine::TypeName<Record>()), name, ".json"}, engine::ToJson(record)}};
}

void SetVersion(quimbrell::AssetVersionInfo& record, std::string hash, std::string_view extension) {
  record.Variant = Variant;
  record.FileName = names::HashedFile(record.Name, hash, extension);
  // Moved last, as the file name above is made from it.
  record.Hash = std::move(hash);
}

// Size and checksum are those of the file on disk, after any compression, so the file has to be
// written first.
void Measure(quimbrell::AssetVersionInfo& record, const fs::path& file) {
  const std::string bytes = File::Read(file);
  record.FileSize = static_cast<int>(bytes.size());
  record.Crc = engine::Crc32(bytes);
}

void WriteIfChanged(const fs::path& file, const std::string& bytes) {
  if (!File::Exists(file) || File::Read(file) != bytes) File::Write(file, bytes);
}

}  // namespace

void Publisher::Publish(const Content& content) {
  Items builtIn;
  Items downloads;
  const std::vector<Items> bundles = Distribute(content, builtIn);
  for (size_t bundle = 0; bundle < bundles.size(); ++bundle) {
    PublishBundle(plan.bundles[bundle], bundles[bundle]);
    if (plan.bundles[bundle].record.Name == CatalogueBundle) PublishCatalogueFiles(bundles[bundle]);
    downloads.insert(downloads.end(), bundles[bundle].begin(), bundles[bundle].end());
  }
  // Packages find their bundles by position in the catalogue, so all bundles must have been
  // published by now, in the order of the plan.
  for (const BundlePlan::Package& package : plan.packages) PublishPackage(package);

  // The version is known only when the catalogue is complete, and the built-in file carries it, so
  // that file is written after this.
  builtIn.push_back({{kinds::TextAsset, names::EmbeddedConfig, ".txt"}, PublishCatalogues()});
  WriteBundle(folder / PackedContent::builtInFile, "built-in", builtIn);
  WriteBundle(folder / PackedContent::downloadsFile, "downloads", downloads);
  RemoveLeftovers();
}

// The catalogues once more as plain JSON files, which the local backend hands to the editors' tools under
// /data/{name}; "Translation-en" lies in Translation/en.json.
void Publisher::PublishCatalogueFiles(const Items& items) {
  const fs::path place = folder / PackedContent::servedFolder / "catalogues";
  // RemoveLeftovers does not look into this folder, so files of earlier runs are found here, by
  // comparing with this set.
  std::set<fs::path> published;
  for (const Item& item : items) {
    if (item.entry.extension != ".json") continue;
    std::string name = item.entry.Name();
    std::ranges::replace(name, '-', '/');
    const fs::path file = place / (name + ".json");
    WriteIfChanged(file, item.bytes);
    published.insert(file);
  }
  // The folder can be missing when there was no JSON item to write, and iterating over it would
  // then throw.
  if (!fs::exists(place)) return;
  for (const fs::directory_entry& file : fs::recursive_directory_iterator(place)) {
    if (file.is_regular_file() && !published.contains(file.path())) File::Delete(file.path());
  }
}

// Whatever markup names is built in as well, so a reference holds whichever bundles are loaded at the time.
std::vector<Items> Publisher::Distribute(const Content& content, Items& builtIn) const {
  // Being an ordered set, it builds an item in once however many others name it, and keeps the
  // order of the content.
  std::set<size_t> builtInPositions;
  const std::function<void(size_t)> buildIn = [&](size_t position) {
    // References are followed on the first visit only, which also ends cycles: if A names B and B
    // names A, the second visit to A stops.
    if (builtInPositions.insert(position).second)
      std::ranges::for_each(content.references[position], buildIn);
  };
  std::vector<Items> bundles(plan.bundles.size());
  for (size_t position = 0; position < content.items.size(); ++position) {
    const Item& item = content.items[position];
    const std::optional<size_t> home = plan.BundleOf(item.source);
    // An item that has no bundle is built in, together with everything its references lead to.
    home ? bundles[*home].push_back(item) : buildIn(position);
    const std::string& kind = item.entry.kind;
    // An item in a bundle still has what it names built in, so a named item can be both in its
    // bundle and built in. A bundled sprite or atlas does not pull in its references this way.
    if (kind != kinds::Sprite && kind != kinds::SpriteAtlas)
      std::ranges::for_each(content.references[position], buildIn);
  }
  for (size_t position : builtInPositions) builtIn.push_back(content.items[position]);
  return bundles;
}

void Publisher::PublishBundle(const BundlePlan::Bundle& bundle, const Items& items) {
  quimbrell::AssetDownloader record = bundle.record;
  const BundleArchive archive(record.Name, items);
  SetVersion(record, archive.Hash(), Variant);
  const fs::path file = *written.insert(Served(record.FileName)).first;
  archive.Write(file, Compression::WhereItHelps);
  Measure(record, file);
  catalogue.AssetDownloaders.push_back(record);

  if (!bundle.isShipped) return;
  // A byte for byte copy of the served file, so the size and checksum in the record hold for both.
  WriteIfChanged(*written.insert(Shipped(record.FileName)).first, File::Read(file));
  shippedCatalogue.AssetDownloaders.push_back(record);
}

void Publisher::PublishPackage(const BundlePlan::Package& package) {
  quimbrell::AssetPackageDownloader record = package.record;
  // A deque leaves its strings in place as it grows, so references to them hold until the zip is
  // made; a vector could move them.
  std::deque<std::string> contents;
  std::vector<ArchivedFile> files;
  for (size_t bundle : package.bundles) {
    const quimbrell::AssetVersionInfo& member =
        record.PackageContents.emplace_back(catalogue.AssetDownloaders[bundle]);
    files.push_back({fmt::format("{}.{}", member.Name, Variant),
                     contents.emplace_back(File::Read(Served(member.FileName)))});
  }
  // The hash is taken from the members' records and not from the zip, so a change in any member's
  // record changes the hash of the package.
  SetVersion(record, engine::crypto::Md5Hex(engine::ToJson(record.PackageContents)), "zip");
  const fs::path file = *written.insert(Served(record.FileName)).first;
  // The bundles inside have already been compressed where it helps.
  WriteIfChanged(file, Zip(files, Compression::None));
  Measure(record, file);
  catalogue.AssetPackageDownloaders.push_back(std::move(record));
}

// Answers the content version, which is the hash of the main catalogue's bundle.
std::string Publisher::PublishCatalogues() {
  const Items main = AsOnlyItem(names::MainDownloader, catalogue);
  // The archive is made here just for its hash, which the file name on the next line needs.
  const std::string version = BundleArchive(names::MainDownloader, main).Hash();
  WriteBundle(Served(names::HashedFile(names::MainDownloader, version, Variant)), names::MainDownloader,
              main);
  WriteBundle(Shipped(fmt::format("{}.{}", names::StreamingDownloader, Variant)), names::StreamingDownloader,
              AsOnlyItem(names::StreamingDownloader, shippedCatalogue));

  engine::BundleManifest manifest;
  manifest.hashes[fmt::format("{}.{}", names::MainDownloader, Variant)] = version;
  for (const auto& record : catalogue.AssetDownloaders)
    manifest.hashes[fmt::format("{}.{}", record.Name, Variant)] = record.Hash;
  WriteBundle(Served(names::Platform), names::Platform,
              AsOnlyItem(engine::BundleManifest::assetName, manifest));

  // Last, so that a running server never names a version whose files are not there yet.
  WriteIfChanged(folder / PackedContent::servedFolder / VersionFile,
                 engine::Json{{names::Platform, version}}.dump());
  return version;
}

// The path from Served("") ends in a separator, so its parent is the platform folder itself, and
// that equals the parent of any file lying directly in it. Shipped, built-in and downloads files
// lie elsewhere and stay uncompressed.
void Publisher::WriteBundle(const fs::path& file, const std::string& name, const Items& items) {
  // Only what travels is worth the time that compressing takes.
  const bool isServed = file.parent_path() == Served("").parent_path();
  BundleArchive(name, items).Write(file, isServed ? Compression::WhereItHelps : Compression::None);
  written.insert(file);
}

// Has to run after everything is written, or it would delete current files. Paths are compared as
// spelled: iterating over a folder gives the folder joined with the name, which is the form that
// Served and Shipped build.
void Publisher::RemoveLeftovers() const {
  for (const fs::path& place : {Served(""), Shipped("")}) {
    for (const fs::directory_entry& file : fs::directory_iterator(place)) {
      if (!written.contains(file.path())) File::Delete(file.path());
    }
  }
}

fs::path Publisher::Served(const std::string& fileName) const {
  return folder / PackedContent::servedFolder / names::Platform / fileName;
}

fs::path Publisher::Shipped(const std::string& fileName) const {
  return folder / PackedContent::streamingFolder / fileName;
}

}  // namespace packer
