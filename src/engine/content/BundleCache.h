#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/Hash128.h"

namespace engine {

class Bundle;

struct BundleVersion {
  std::string name;
  Hash128 hash;
};

// A bundle as a catalogue lists it, with the checksum and size of its file.
struct ListedBundle {
  BundleVersion version;
  std::uint32_t crc = 0;
  std::int64_t size = 0;
};

// The bundles that the open profile keeps: a folder for each name, and in it a file for each version.
// A name that is not a plain file name is never held.
class BundleCache {
 public:
  static bool IsReady();
  static std::filesystem::path Folder();

  static bool Contains(const BundleVersion& version);
  // Null when it is not there. A damaged one is deleted, so that it can be fetched anew. A file of the
  // checksum and size that a catalogue lists for it has its assets checked as they are read, any other all of
  // them now.
  static std::shared_ptr<Bundle> Load(const BundleVersion& version, std::uint32_t crc = 0,
                                      std::int64_t size = 0);

  // A file of the cache read on a thread of its own, with the pass of its checksum and the opening that its
  // load would make, for that load to take, so that the frame that loads it does not wait for the disk. The
  // thread ends with it, once the file under way is read.
  class Reading {
   public:
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    bool IsDone() const;

   private:
    friend class BundleCache;
    struct Reader;
    explicit Reading(std::unique_ptr<Reader> reader);
    std::unique_ptr<Reader> reader;
  };
  // Null when the cache does not hold it, or when its load would not read the file in the frame anyway: the
  // bytes were stored in this run, or are being read ahead.
  static std::unique_ptr<Reading> ReadInBackground(const ListedBundle& bundle);
  // Load, from what that reading read, once it has, waiting for it if need be.
  static std::shared_ptr<Bundle> Load(const BundleVersion& version, std::uint32_t crc, std::int64_t size,
                                      Reading& reading);
  // Whole or not at all, on the disk a little later (see File::WriteInBackground). Throws IoError for a name
  // that is no plain file name, or when the profile has no room. The bytes are taken as checked: loaded again
  // in this run, with their size unchanged, they are not checked a second time, unless the file was read
  // ahead, which checks it as a file of an earlier run.
  static void Store(const BundleVersion& version, std::string_view bytes);
  // The same for bytes that others hold too, which must not change from now on: they are not copied. Bytes
  // read from a file name it, so that they need not reach the disk twice (see File::WriteInBackground). The
  // bundle opened from them, when given, is opened again by their next load while the profile stays open,
  // which then shares its index rather than reading the file anew.
  static void Store(const BundleVersion& version, std::shared_ptr<const std::string> bytes,
                    const std::filesystem::path& source = {}, std::shared_ptr<const Bundle> opened = nullptr);

  static std::vector<std::string> Names();  // sorted
  static std::vector<Hash128> Versions(std::string_view name);
  static std::int64_t SpaceOccupied();

  // Reads the files of those that it holds ahead, in this order, on a thread of its own, each with the pass
  // of its checksum and the opening that its load would make: the load of one, while the profile stays open,
  // then takes what was read of it, or reads it itself when the thread has not read it yet. The checks are
  // those of a load. One stored in this run is read too, unless its load opens again what it was stored
  // with. Anything asked before is forgotten.
  static void ReadAhead(std::vector<ListedBundle> bundles);
  static void AwaitReadAhead();  // until the thread has read all that it was asked
  // Whether the thread holds that one but has not read it yet, so that its load now would read the file.
  static bool IsBeingReadAhead(const BundleVersion& version);
  // What no load has taken goes, after the file under way.
  static void ForgetReadAhead();

  static void Remove(const BundleVersion& version);
  // Answers whether the name's folder was empty and is now gone.
  static bool RemoveIfEmpty(std::string_view name);
  static bool Clear();
};

// Not empty, "." or "..", and free of separators and NUL: joined to a folder, it stays directly inside.
bool IsPlainFileName(std::string_view name);

}  // namespace engine
