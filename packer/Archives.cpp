/*
 * Builds zip archives in memory and writes a bundle to disk only when the file there doesn't match
 * it. The constructor of BundleArchive collects index entries and files and derives the hash;
 * Bytes puts the index in front of the files and passes them to Zip. Write asks IsIn first. File
 * contents are held as views throughout, so their owners must stay alive until the archive is
 * closed.
 */
#include "packer/Archives.h"

#include <zip.h>

#include "engine/crypto/Crypto.h"
#include "engine/storage/File.h"
#include "engine/storage/ZipReader.h"
#include "packer/Handle.h"

namespace packer {
namespace {

constexpr zip_uint32_t DeflateLevel = 5;

// The library stores times as local ones, so this is the same stamp in every time zone.
time_t FixedTime() {
  // Noon on 1 January 2000: tm_year counts from 1900, and the month left out is zero, January.
  std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
  return std::mktime(&noon);
}

// Pictures and sounds are compressed already. A font is read whole in the frame that asks for it, where
// inflating one of 1.5 MB took 10 ms, for 15 % of its size.
bool IsDeflated(std::string_view name, Compression compression) {
  constexpr std::string_view kept[] = {".png", ".ogg", ".otf", ".ttf"};
  return compression != Compression::None &&
         std::ranges::none_of(kept, [&](std::string_view ending) { return name.ends_with(ending); });
}

void Add(zip_t* archive, const ArchivedFile& file, Compression compression) {
  static const time_t stamp = FixedTime();
  const bool deflate = IsDeflated(file.name, compression);
  // The final 0 leaves the bytes with the caller: libzip neither copies nor frees them, and reads
  // them only in zip_close.
  zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
  const zip_int64_t index = zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8);
  // The archive owns the source once it is added; after a failure it is still ours to free.
  if (index < 0) {
    zip_source_free(source);
    throw std::runtime_error(
        fmt::format("cannot add {} to an archive: {}", file.name, zip_strerror(archive)));
  }
  zip_set_file_compression(archive, index, deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                           deflate ? DeflateLevel : 0);
  zip_file_set_mtime(archive, index, stamp, 0);
}

}  // namespace

std::string Zip(std::span<const ArchivedFile> files, Compression compression) {
  const Handle<zip_source_t, zip_source_free> buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr));
  zip_source_keep(buffer.get());  // the archive takes one reference with it
  Handle<zip_t, zip_discard> archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr));
  for (const ArchivedFile& file : files) Add(archive.get(), file, compression);
  if (zip_close(archive.get()) != 0) throw std::runtime_error(zip_strerror(archive.get()));
  // A successful zip_close has already freed the archive, so the handle must let go of it or would
  // discard it again. On failure the handle still discards it.
  std::ignore = archive.release();

  zip_stat_t facts;
  zip_source_stat(buffer.get(), &facts);
  std::string bytes(facts.size, '\0');
  zip_source_open(buffer.get());
  zip_source_read(buffer.get(), bytes.data(), bytes.size());
  zip_source_close(buffer.get());
  return bytes;
}

BundleArchive::BundleArchive(std::string name, std::span<const Item> items) : index{std::move(name)} {
  std::string digests;
  for (const Item& item : items) {
    index.entries.push_back(item.entry);
    // An item without an extension is listed in the index but brings no file and no digest.
    if (item.entry.extension.empty()) continue;
    files.push_back({item.entry.FileName(), item.bytes});
    digests += engine::crypto::Md5Hex(item.bytes);
  }
  // The index text is taken before the hash is set, so the hash doesn't cover itself. Digests are
  // joined in item order, so reordering items changes it.
  index.hash = engine::crypto::Md5Hex(index.ToText() + digests);
}

std::string BundleArchive::Bytes(Compression compression) const {
  const std::string indexText = index.ToText();
  // The first entry only views indexText, which therefore has to live until Zip returns.
  std::vector<ArchivedFile> all = {{engine::BundleIndex::FileName, indexText}};
  all.insert(all.end(), files.begin(), files.end());
  return Zip(all, compression);
}

void BundleArchive::Write(const std::filesystem::path& file, Compression compression) const {
  if (!IsIn(file, compression)) engine::File::Write(file, Bytes(compression));
}

// An IoError while reading the file counts as a mismatch, so Write then writes it anew.
bool BundleArchive::IsIn(const std::filesystem::path& file, Compression compression) const try {
  if (engine::ZipReader::FromFile(file).Read(engine::BundleIndex::FileName) != index.ToText()) return false;
  // Or one that an earlier rule deflated where this one keeps it as it is.
  int error = 0;
  const Handle<zip_t, zip_discard> archive(zip_open(file.c_str(), ZIP_RDONLY, &error));
  return archive && std::ranges::all_of(files, [&](const ArchivedFile& each) {
           zip_stat_t stat;
           zip_stat_init(&stat);
           // Files that would be deflated now pass at once; the others must be present and stored.
           // With Compression::None that means every file.
           return IsDeflated(each.name, compression) ||
                  (zip_stat(archive.get(), each.name.c_str(), 0, &stat) == 0 &&
                   (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE);
         });
} catch (const engine::IoError&) {
  return false;
}

}  // namespace packer
