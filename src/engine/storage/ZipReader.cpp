#include "engine/storage/ZipReader.h"

#include <zip.h>

#include "engine/storage/File.h"

namespace engine {
namespace {

struct ZipError : zip_error_t {
  ZipError() { zip_error_init(this); }
  ~ZipError() { zip_error_fini(this); }
};

zip* OpenSource(zip_source_t* source, ZipError& error, std::string_view name) {
  if (zip* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr) return archive;
  zip_source_free(source);
  throw IoError(fmt::format("Cannot open {}: {}", name, zip_error_strerror(&error)));
}

// The shared archives by the size of their bytes, with those bytes and their entries as read. Never
// destroyed: a forked process that ends would otherwise take them apart, writing to the pages that it shares
// with its parent.
auto& Shared() {
  static auto& shared = *new std::unordered_multimap<
      std::size_t,
      std::pair<std::string, std::map<std::string, std::shared_ptr<const std::string>, std::less<>>>>;
  return shared;
}

}  // namespace

void ZipReader::Discard::operator()(zip* archive) const { zip_discard(archive); }

ZipReader ZipReader::FromFile(const std::filesystem::path& path) {
  ZipError error;
  ZipReader reader;
  reader.archive.reset(OpenSource(zip_source_file_create(path.c_str(), 0, -1, &error), error, path.string()));
  return reader;
}

ZipReader ZipReader::FromBytes(std::string bytes) {
  return FromBytes(std::make_shared<const std::string>(std::move(bytes)));
}

ZipReader ZipReader::FromBytes(std::shared_ptr<const std::string> bytes) {
  // The library would take no bytes at all for an archive without entries.
  if (bytes->empty()) throw IoError("Cannot open the archive: it is empty");
  ZipError error;
  ZipReader reader;
  reader.bytes = std::move(bytes);
  zip_source_t* source = zip_source_buffer_create(reader.bytes->data(), reader.bytes->size(), 0, &error);
  reader.archive.reset(OpenSource(source, error, "the archive"));
  const auto [first, last] = Shared().equal_range(reader.bytes->size());
  for (auto each = first; each != last && !reader.shared; ++each) {
    if (each->second.first == *reader.bytes) reader.shared = &each->second.second;
  }
  return reader;
}

void ZipReader::Share(std::string bytes) {
  const ZipReader reader = FromBytes(bytes);
  if (reader.shared) return;
  Entries entries;
  for (const std::string& name : reader.Names()) entries.emplace(name, reader.ReadShared(name));
  const std::size_t size = bytes.size();
  Shared().emplace(size, std::pair(std::move(bytes), std::move(entries)));
}

std::vector<std::string> ZipReader::Names() const {
  std::vector<std::string> names;
  for (zip_int64_t i = 0, count = zip_get_num_entries(archive.get(), 0); i < count; ++i) {
    if (const char* name = zip_get_name(archive.get(), i, 0)) names.emplace_back(name);
  }
  return names;
}

bool ZipReader::Contains(std::string_view name) const {
  return zip_name_locate(archive.get(), std::string(name).c_str(), 0) >= 0;
}

std::shared_ptr<const std::string> ZipReader::ReadShared(std::string_view name) const {
  if (shared) {
    if (const auto entry = shared->find(name); entry != shared->end()) return entry->second;
  }
  return std::make_shared<const std::string>(Read(name));
}

std::uint32_t ZipReader::Checksum(std::string_view name) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive.get(), std::string(name).c_str(), 0, &stat) != 0)
    throw IoError(fmt::format("Cannot read {} from the archive: {}", name, zip_strerror(archive.get())));
  if (!(stat.valid & ZIP_STAT_CRC)) throw IoError(fmt::format("The archive names no checksum for {}", name));
  return stat.crc;
}

std::string ZipReader::Read(std::string_view name) const {
  if (shared) {
    if (const auto entry = shared->find(name); entry != shared->end()) return *entry->second;
  }
  const auto failure = [&](const char* reason) {
    return IoError(fmt::format("Cannot read {} from the archive: {}", name, reason));
  };
  const zip_int64_t index = zip_name_locate(archive.get(), std::string(name).c_str(), 0);
  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(
      index < 0 ? nullptr : zip_fopen_index(archive.get(), index, 0), zip_fclose);
  if (!entry) throw failure(zip_strerror(archive.get()));

  // The entry is read straight into its place, as long as it claims to be (a damaged one may claim anything,
  // so only so much is set aside on its word). Reading on to the end, whatever size it claims, is what makes
  // the library verify its checksum.
  constexpr zip_uint64_t mostSetAside = 64 << 20;
  zip_stat_t stat;
  zip_stat_init(&stat);
  const bool isSized = zip_stat_index(archive.get(), index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE);
  std::string content(isSized ? std::min(stat.size, mostSetAside) : 0, '\0');
  std::size_t length = 0;
  for (zip_int64_t count = 1; count > 0;) {
    if (length < content.size()) {
      count = zip_fread(entry.get(), content.data() + length, content.size() - length);
      length += static_cast<std::size_t>(std::max<zip_int64_t>(count, 0));
    } else {  // the end, or more than it claimed
      std::array<char, 65536> block;
      count = zip_fread(entry.get(), block.data(), block.size());
      if (count > 0) content.append(block.data(), count);
      length = content.size();
    }
    if (count < 0) throw failure(zip_file_strerror(entry.get()));
  }
  content.resize(length);
  return content;
}

}  // namespace engine
