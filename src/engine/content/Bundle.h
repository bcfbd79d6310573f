#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <unordered_map>

#include "engine/content/Asset.h"
#include "engine/content/BundleIndex.h"

namespace engine {

// A packed set of assets. Each is built when it is first asked for, and lives on for as long as anyone holds
// it. An asset answers to its path or its bare name, with or without an extension, in any case. All but
// sprites also answer to their name behind any other folder.
class Bundle : public AssetSource {
 public:
  using FileReader = std::function<std::string(const BundleEntry&)>;

  Bundle(BundleIndex index, FileReader readFile);
  // Another opening of the same bytes: its index, what it has built so far, and what is being parsed ahead
  // for it (see ParseAhead), which the first of the two to build an asset takes.
  explicit Bundle(const Bundle& shared);

  // For a file that came with the program: only its index is read now. Throws when it is no bundle.
  static std::shared_ptr<Bundle> Open(const std::filesystem::path& file);
  // For anything else: every byte of every asset is checked. Throws at any damage.
  static std::shared_ptr<Bundle> FromBytes(std::string bytes);
  // For bytes that are known whole, as a checksum of all of them tells: only the index is read now, and an
  // asset is checked as it is read. Throws when they are no bundle.
  static std::shared_ptr<Bundle> FromWholeBytes(std::string bytes);
  // The same two for bytes that others hold too, which must not change from now on: they are not copied.
  static std::shared_ptr<Bundle> FromBytes(std::shared_ptr<const std::string> bytes);
  static std::shared_ptr<Bundle> FromWholeBytes(std::shared_ptr<const std::string> bytes);
  // For bytes that a catalogue lists with the checksum and the size of the whole, but that are not refused
  // when they are others: those of that checksum and size open as FromWholeBytes, any others as FromBytes.
  static std::shared_ptr<Bundle> FromListedBytes(std::shared_ptr<const std::string> bytes, std::uint32_t crc,
                                                 std::int64_t size);
  // For bytes that were checked against that checksum of the whole as they were read, as an entry of a
  // package is, and perhaps opened already as FromWholeBytes opens them, on another thread: FromListedBytes
  // compares that checksum with the one listed, rather than reading them through again, and when the two
  // agree answers that opening, once. Only these bytes count, not a copy of them, and only until they go or
  // are forgotten.
  static void NoteChecksum(const std::shared_ptr<const std::string>& bytes, std::uint32_t crc,
                           std::shared_ptr<Bundle> opening = nullptr);
  // An opening that nobody took would keep the bytes, which it reads from, for the run.
  static void ForgetChecksum(const std::shared_ptr<const std::string>& bytes);
  // For a program that starts the game again and again, each time in a process forked from its own: opens the
  // bytes as FromBytes does. From then on, here and in the processes forked from here, bytes that are the
  // same as these, byte for byte, open as a bundle of their own that finds built whatever the answer had
  // built by then, and neither reads its index nor checks its assets again: comparing them with these is what
  // checks them. The answer is to be built and mounted, never unloaded. Throws as FromBytes does.
  static std::shared_ptr<Bundle> Share(std::string bytes);

  const std::string& Name() const { return contents->index.name; }
  const std::string& Hash() const { return contents->index.hash; }
  const std::vector<BundleEntry>& Entries() const { return contents->index.entries; }

  bool Contains(std::string_view name) const { return Locate({}, name) != nullptr; }
  // Null when there is none, or when several share that bare name. An empty kind, or "Asset", means any.
  const BundleEntry* Locate(std::string_view kind, std::string_view name) const;

  // Null when there is none. One that cannot be built is logged, and null too.
  std::shared_ptr<Asset> Find(std::string_view kind, std::string_view name) override;
  // Whether Find would answer without building anything: the asset was built before, or there is none.
  bool IsAtHand(std::string_view kind, std::string_view name) const;
  int ReleaseUnused() override;
  // Those of that kind whose paths begin with `folder`.
  std::vector<std::shared_ptr<Asset>> FindAll(std::string_view kind, std::string_view folder = {});
  // Of the asset itself and, for an atlas, its sprites: those of that kind.
  std::vector<std::shared_ptr<Asset>> FindWithSubAssets(std::string_view kind, std::string_view name);
  // The asset of one of its entries, built now unless it was before, as Find builds it: for a build in
  // pieces, one a frame or a few.
  std::shared_ptr<Asset> Get(const BundleEntry& entry);
  bool IsBuilt(const BundleEntry& entry) const { return built.contains(&entry); }
  // Whether building it now would neither parse its file nor wait for its parse: it is built, is not built
  // from JSON, is not being parsed ahead, or its parse ahead has ended.
  bool IsParsed(const BundleEntry& entry) const;
  // Catalogues, templates and the other records, as opposed to pictures, sounds, fonts and texts.
  static bool IsBuiltFromJson(std::string_view kind);
  // Of the templates that a template's tree names in its components' fields, as a popup's tabs name the rows
  // that they fill it with, the paths of those that this bundle holds and has not built, each once, in the
  // order named: a copy of the tree builds them, reading their files, in the frame that makes or fills it.
  std::vector<std::string> TemplatesNamedBy(const Json& root) const;

  // Reads the file of what Find would build of that kind and name now, or of every one of that kind for
  // FindAll, and parses it on a thread of its own, so that the Find of a later frame builds it from the tree
  // parsed meanwhile, waiting for it if need be, as does that of another opening made from this one; a kind
  // that may be read on any thread (Assets::IsReadAnywhere) is read there too, and the build calls only its
  // OnLoaded. Only kinds built from JSON are parsed; a file that cannot be read is left for Find to read and
  // to refuse. It may be called on another thread before the bundle is handed to the main thread.
  void ParseAhead(std::string_view kind, std::string_view name);
  void ParseAllAhead(std::string_view kind);
  // The same for a bundle opened from those bytes, but one after another in the bundle's order, on one thread
  // of its own at the lowest niceness that takes no turn among the loading jobs and reads the files itself:
  // it takes only a core that nothing else wants, for many at once beside a reader that goes on reading. Find
  // never waits for these: one that is not parsed yet it reads and parses itself.
  void ParseAllAheadInOrder(std::string_view kind, std::shared_ptr<const std::string> bytes);

  // For a bundle opened from its file: reads what building that asset now would read of the file on a
  // loading thread, through an archive of its own, one after another in the order asked and without waiting
  // for the other loading jobs, for the build to take rather than read it in its frame, where a file that the
  // system no longer holds in its memory waits for the disk. That is the picture of a picture, a sprite or an
  // atlas, and the file of anything else; a record that is parsed ahead is read by its parse (see
  // ParseAhead). A build that comes before the reader has begun it reads it itself; one that fails is read
  // again by the build, which says what is wrong. For bytes in memory it does nothing.
  void ReadAhead(const BundleEntry& entry);
  // Whether building it now would not read the bundle's file: it is built, the bundle's bytes are in memory,
  // it is a record that the bundle holds, or what it reads has been read ahead, or has failed to be. A record
  // may still be being parsed, which its build then waits for.
  bool IsRead(const BundleEntry& entry) const;

  template <class T>
  std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(Find(TypeName<T>(), name));
  }

  // The bundle is empty from now on. What was taken from it stays usable.
  void Unload();

 private:
  // Looked up by a part of a name without copying it out.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using Table = std::unordered_map<std::string, std::vector<const BundleEntry*>, TextHash, std::equal_to<>>;
  // What a bundle knows once its index is read, which openings of a shared bundle share.
  struct Contents {
    BundleIndex index;
    Table byPath;
    Table byName;
  };

  static std::shared_ptr<Bundle> FromShared(const std::string& bytes);
  static const BundleEntry* OnlyMatch(const Table& table, std::string_view key, std::string_view kind);
  const BundleEntry* LocateExactly(std::string_view kind, std::string_view key) const;
  std::shared_ptr<Asset> Build(const BundleEntry& entry);
  std::shared_ptr<Asset> BuildSprite(const BundleEntry& entry);
  std::shared_ptr<Asset> BuildAtlas(const BundleEntry& entry);
  std::shared_ptr<Asset> BuildFromJson(const BundleEntry& entry);
  void ParseAhead(const BundleEntry& entry);
  // What building the entry reads of the bundle: its own file, or its picture's.
  std::vector<const BundleEntry*> ReadBy(const BundleEntry& entry) const;
  // Its file, as held or read ahead, or else now.
  std::string ReadFile(const BundleEntry& entry);
  // Has the bytes of its records read on a thread of its own, each in a turn among the loading jobs.
  void HoldRecords();
  // Null until they all are, and for what is not a record or could not be read.
  const std::string* HeldRecord(const BundleEntry& entry) const;

  std::shared_ptr<const Contents> contents;
  FileReader readFile;
  // For one opened from its file, what the loading threads read it through; null for bytes in memory.
  struct FileAhead;
  std::shared_ptr<FileAhead> fileAhead;
  // For one opened from its file, the bytes of its records, read on a loading thread as it opens, once they
  // all are: a record built as it is first asked for, as a popup is, reads none of the file in its frame,
  // which waits for a busy disk where the system no longer holds the file (on one, 360 to 430 ms for a
  // popup's or the café's). The built-in content's records are 2.2 MB of its 13.4.
  using Records = std::unordered_map<const BundleEntry*, std::string>;
  std::shared_future<std::shared_ptr<const Records>> records;
  std::unordered_map<const BundleEntry*, std::shared_ptr<Asset>> built;
  // What a parse ahead gives: the tree, or for a kind that may be read on any thread the asset read from it
  // there, which has only OnLoaded left to do.
  struct Parsed {
    Json tree;
    std::shared_ptr<Asset> asset;
  };
  // What a parse ahead gives for a record's text, on its thread.
  static Parsed ParsedFrom(const std::string& kind, const std::string& name, std::string_view text);
  // A parse ahead, on a thread of its own, which a build that comes before its turn takes back.
  struct Parse {
    struct Claim {
      std::string bytes;
      std::atomic<bool> isTaken = false;  // by the thread as it begins, or by the build
      std::atomic<bool> isRead = true;    // the bytes are read; else the thread reads the file itself
    };
    std::shared_ptr<Claim> claim;  // with the file's bytes when it is waited for
    std::future<Parsed> tree;
    bool isWaitedFor = true;  // by a build that finds it under way
  };
  // Those of the openings made from one another, which go with the last of them: those under way are done
  // first; those whose turn has not come end as soon as it does, which they get at once.
  struct Parses {
    Parses() = default;
    Parses(const Parses&) = delete;
    Parses& operator=(const Parses&) = delete;
    ~Parses();

    std::unordered_map<const BundleEntry*, Parse> ahead;  // and not yet built
    std::vector<std::future<Parsed>> takenBack;           // until their threads have seen it
    // Files read ahead (see ReadAhead) and not yet taken by a build, with those taken back.
    struct Read {
      std::shared_ptr<Parse::Claim> claim;
      std::future<std::string> bytes;
      std::chrono::steady_clock::time_point asked;
    };
    std::unordered_map<const BundleEntry*, Read> read;
    std::vector<std::future<std::string>> readTakenBack;
  };
  std::shared_ptr<Parses> parsing = std::make_shared<Parses>();
};

}  // namespace engine
