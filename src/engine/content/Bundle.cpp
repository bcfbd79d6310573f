#include "engine/content/Bundle.h"

#include <sys/resource.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/Application.h"
#include "engine/FrameRecorder.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Text.h"
#include "engine/content/BundleRequest.h"
#include "engine/content/SpriteAtlas.h"
#include "engine/content/Template.h"
#include "engine/content/TextAsset.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/storage/ZipReader.h"

namespace engine {
namespace {

bool IsOfKind(const BundleEntry& entry, std::string_view kind) {
  return entry.kind == kind || kind.empty() || kind == TypeName<Asset>();
}

bool IsInAtlas(const BundleEntry& entry, const BundleEntry& atlas) {
  return entry.kind == TypeName<Sprite>() && entry.details.at("atlas") == atlas.path;
}

std::shared_ptr<Bundle> FromArchive(const std::shared_ptr<ZipReader>& archive) {
  return std::make_shared<Bundle>(
      BundleIndex::Parse(archive->Read(BundleIndex::FileName)),
      [archive](const BundleEntry& entry) { return archive->Read(entry.FileName()); });
}

// The shared bundles by the size of their bytes, with those bytes.
std::unordered_multimap<std::size_t, std::pair<std::string, std::shared_ptr<const Bundle>>>& Shared() {
  // Never destroyed: a forked process that ends would otherwise take them apart, writing to every page that
  // it shares with its parent.
  static auto& shared =
      *new std::unordered_multimap<std::size_t, std::pair<std::string, std::shared_ptr<const Bundle>>>;
  return shared;
}

// The checksums of bytes checked as they were read, for as long as the bytes live, and what they opened as.
struct Noted {
  std::weak_ptr<const std::string> bytes;
  std::uint32_t crc = 0;
  std::shared_ptr<Bundle> opening;  // answered once
};
std::mutex notedMutex;
std::vector<Noted> noted;

std::optional<Noted> TakeNoted(const std::shared_ptr<const std::string>& bytes) {
  const std::lock_guard lock(notedMutex);
  const auto found =
      std::ranges::find_if(noted, [&](const Noted& each) { return each.bytes.lock() == bytes; });
  if (found == noted.end()) return std::nullopt;
  return Noted{found->bytes, found->crc, std::exchange(found->opening, nullptr)};
}

// A build that asks a read ahead takes it within a few frames.
constexpr std::chrono::seconds keptUntaken{30};

template <class Future>
bool IsReady(const Future& result) {
  return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

// The bundle's file as the loading threads read it: through an archive of their own, one thread at a time,
// for the bundle's own is read on the main thread.
struct Bundle::FileAhead : std::enable_shared_from_this<FileAhead> {
  explicit FileAhead(std::filesystem::path path) : path(std::move(path)) {}

  std::string Read(const std::string& name) {
    const std::lock_guard lock(mutex);
    if (!archive) archive.emplace(ZipReader::FromFile(path));
    return archive->Read(name);
  }

  // Read one after another in the order asked, each as a loading job that a build waits for, on one thread
  // that lives while any wait: a thread for each, as a parse ahead has, took many more frames than the
  // build to read a level's hundreds of pieces. One that its build has claimed is passed over. Throws
  // std::system_error when there is no thread to be had.
  std::future<std::string> Ask(std::string name, std::shared_ptr<Parse::Claim> claim) {
    Asked asked{std::move(name), std::move(claim), {}};
    std::future<std::string> bytes = asked.bytes.get_future();
    const std::lock_guard lock(queueMutex);
    queue.push_back(std::move(asked));
    if (!isReading) {
      try {
        std::thread([self = shared_from_this()] { self->ReadAsked(); }).detach();
      } catch (const std::system_error&) {
        queue.pop_back();
        throw;
      }
      isReading = true;
    }
    return bytes;
  }

  const std::filesystem::path path;

 private:
  struct Asked {
    std::string name;
    std::shared_ptr<Parse::Claim> claim;
    std::promise<std::string> bytes;
  };

  void ReadAsked() {
    for (;;) {
      Asked asked;
      {
        const std::lock_guard lock(queueMutex);
        if (queue.empty()) {
          isReading = false;
          return;
        }
        asked = std::move(queue.front());
        queue.pop_front();
      }
      const LoadingJob turn{LoadingJob::WaitedFor()};
      try {
        asked.bytes.set_value(asked.claim->isTaken.exchange(true) ? std::string() : Read(asked.name));
      } catch (...) {
        asked.bytes.set_exception(std::current_exception());
      }
    }
  }

  std::mutex mutex;  // the archive is read by one thread at a time
  std::optional<ZipReader> archive;
  std::mutex queueMutex;
  std::deque<Asked> queue;
  bool isReading = false;
};

Bundle::Bundle(BundleIndex index, FileReader readFile) : readFile(std::move(readFile)) {
  auto read = std::make_shared<Contents>(std::move(index));
  for (const BundleEntry& entry : read->index.entries) {
    read->byPath[ToLower(entry.path)].push_back(&entry);
    read->byName[ToLower(entry.Name())].push_back(&entry);
  }
  contents = std::move(read);
}

Bundle::Bundle(const Bundle& shared)
    : contents(shared.contents),
      readFile(shared.readFile),
      fileAhead(shared.fileAhead),
      records(shared.records),
      built(shared.built),
      parsing(shared.parsing) {}

std::shared_ptr<Bundle> Bundle::Open(const std::filesystem::path& file) {
  auto bundle = FromArchive(std::make_shared<ZipReader>(ZipReader::FromFile(file)));
  bundle->fileAhead = std::make_shared<FileAhead>(file);
  bundle->HoldRecords();
  return bundle;
}

void Bundle::HoldRecords() {
  std::promise<std::shared_ptr<const Records>> held;
  records = held.get_future().share();
  try {
    std::thread([held = std::move(held), file = fileAhead, contents = contents]() mutable {
      auto read = std::make_shared<Records>();
      for (const BundleEntry& entry : contents->index.entries) {
        if (!IsBuiltFromJson(entry.kind)) continue;
        const LoadingJob turn;
        try {
          read->emplace(&entry, file->Read(entry.FileName()));
        } catch (const std::exception&) {
          // left for its build to read and to refuse
        }
      }
      held.set_value(std::move(read));
    }).detach();
  } catch (const std::system_error&) {
    records = {};  // no thread to be had: each build reads its own
  }
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::string bytes) {
  return FromBytes(std::make_shared<const std::string>(std::move(bytes)));
}

std::shared_ptr<Bundle> Bundle::FromWholeBytes(std::string bytes) {
  return FromWholeBytes(std::make_shared<const std::string>(std::move(bytes)));
}

std::shared_ptr<Bundle> Bundle::FromBytes(std::shared_ptr<const std::string> bytes) {
  if (auto bundle = FromShared(*bytes)) return bundle;
  auto bundle = FromArchive(std::make_shared<ZipReader>(ZipReader::FromBytes(std::move(bytes))));
  // Reading a file is what verifies its checksum.
  for (const BundleEntry& entry : bundle->Entries()) {
    if (!entry.extension.empty()) bundle->readFile(entry);
  }
  return bundle;
}

std::shared_ptr<Bundle> Bundle::FromWholeBytes(std::shared_ptr<const std::string> bytes) {
  if (auto bundle = FromShared(*bytes)) return bundle;
  return FromArchive(std::make_shared<ZipReader>(ZipReader::FromBytes(std::move(bytes))));
}

std::shared_ptr<Bundle> Bundle::FromListedBytes(std::shared_ptr<const std::string> bytes, std::uint32_t crc,
                                                std::int64_t size) {
  const std::optional<Noted> known = TakeNoted(bytes);
  if (auto bundle = FromShared(*bytes)) return bundle;
  // One pass of the checksum over the whole spares reading every asset through now, and none is needed for
  // bytes checked as they were read.
  const bool isListed = crc != 0 && std::ssize(*bytes) == size && (known ? known->crc : Crc32(*bytes)) == crc;
  if (!isListed) return FromBytes(std::move(bytes));
  return known && known->opening ? known->opening : FromWholeBytes(std::move(bytes));
}

void Bundle::NoteChecksum(const std::shared_ptr<const std::string>& bytes, std::uint32_t crc,
                          std::shared_ptr<Bundle> opening) {
  const std::lock_guard lock(notedMutex);
  std::erase_if(noted, [](const Noted& each) { return each.bytes.expired(); });
  noted.push_back({bytes, crc, std::move(opening)});
}

void Bundle::ForgetChecksum(const std::shared_ptr<const std::string>& bytes) {
  const std::lock_guard lock(notedMutex);
  std::erase_if(noted, [&](const Noted& each) { return each.bytes.expired() || each.bytes.lock() == bytes; });
}

std::shared_ptr<Bundle> Bundle::Share(std::string bytes) {
  if (auto bundle = FromShared(bytes)) return bundle;
  auto bundle = FromBytes(bytes);
  const std::size_t size = bytes.size();
  Shared().emplace(size, std::pair(std::move(bytes), bundle));
  return bundle;
}

std::shared_ptr<Bundle> Bundle::FromShared(const std::string& bytes) {
  const auto [first, last] = Shared().equal_range(bytes.size());
  for (auto each = first; each != last; ++each) {
    if (each->second.first != bytes) continue;
    auto bundle = std::make_shared<Bundle>(*each->second.second);
    // A process forked from here would wait for ever for a parse that a thread of its parent began.
    bundle->parsing = std::make_shared<Parses>();
    return bundle;
  }
  return nullptr;
}

const BundleEntry* Bundle::Locate(std::string_view kind, std::string_view name) const {
  // Names are mostly asked for in lower case already, and then looked up without a copy.
  std::string lowered;
  const std::string_view key = std::ranges::any_of(name, [](char c) { return c >= 'A' && c <= 'Z'; })
                                   ? (lowered = ToLower(name))
                                   : name;
  if (const BundleEntry* entry = LocateExactly(kind, key)) return entry;
  const size_t dot = key.rfind('.');
  return dot == key.npos ? nullptr : LocateExactly(kind, key.substr(0, dot));
}

const BundleEntry* Bundle::LocateExactly(std::string_view kind, std::string_view key) const {
  if (const BundleEntry* entry = OnlyMatch(contents->byPath, key, kind)) return entry;
  // Only a sprite's folder is part of what it is called.
  return OnlyMatch(contents->byName, kind == TypeName<Sprite>() ? key : key.substr(key.rfind('/') + 1), kind);
}

const BundleEntry* Bundle::OnlyMatch(const Table& table, std::string_view key, std::string_view kind) {
  const auto row = table.find(key);
  if (row == table.end()) return nullptr;
  const BundleEntry* match = nullptr;
  for (const BundleEntry* entry : row->second) {
    if (match && entry->kind == match->kind) return nullptr;
    if (!match && IsOfKind(*entry, kind)) match = entry;
  }
  return match;
}

std::shared_ptr<Asset> Bundle::Find(std::string_view kind, std::string_view name) {
  const BundleEntry* entry = Locate(kind, name);
  return entry ? Get(*entry) : nullptr;
}

bool Bundle::IsAtHand(std::string_view kind, std::string_view name) const {
  const BundleEntry* entry = Locate(kind, name);
  return !entry || built.contains(entry);
}

std::vector<std::shared_ptr<Asset>> Bundle::FindAll(std::string_view kind, std::string_view folder) {
  std::vector<std::shared_ptr<Asset>> assets;
  for (const BundleEntry& entry : Entries()) {
    if (!IsOfKind(entry, kind) || !EqualsIgnoringCase(entry.path.substr(0, folder.size()), folder)) continue;
    if (auto asset = Get(entry)) assets.push_back(std::move(asset));
  }
  return assets;
}

std::vector<std::shared_ptr<Asset>> Bundle::FindWithSubAssets(std::string_view kind, std::string_view name) {
  const BundleEntry* atlas = Locate(TypeName<SpriteAtlas>(), name);
  const BundleEntry* main = atlas ? atlas : Locate(kind, name);
  std::vector<std::shared_ptr<Asset>> assets;
  for (const BundleEntry& entry : Entries()) {
    if (!IsOfKind(entry, kind) || (&entry != main && !(atlas && IsInAtlas(entry, *atlas)))) continue;
    if (auto asset = Get(entry)) assets.push_back(std::move(asset));
  }
  return assets;
}

bool Bundle::IsBuiltFromJson(std::string_view kind) {
  return kind != TypeName<Sprite>() && kind != TypeName<SpriteAtlas>() && kind != TypeName<Texture>() &&
         kind != TypeName<Font>() && kind != TypeName<TextAsset>() && kind != TypeName<AudioClip>();
}

std::vector<std::string> Bundle::TemplatesNamedBy(const Json& root) const {
  std::vector<std::string> named;
  const auto walk = [&](const auto& self, const Json& node) -> void {
    if (!node.is_object()) return;
    if (const auto fields = node.find("fields"); fields != node.end() && fields->is_object()) {
      for (const auto& [field, value] : fields->items()) {
        // Its own name, and what the packer notes of where it came from, name nothing.
        if (field == "name" || field.starts_with('#') || !value.is_string()) continue;
        const BundleEntry* entry = Locate(TypeName<Template>(), value.get_ref<const std::string&>());
        if (entry && !built.contains(entry) && std::ranges::find(named, entry->path) == named.end())
          named.push_back(entry->path);
      }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
      for (const Json& child : *children) self(self, child);
    }
  };
  walk(walk, root);
  return named;
}

bool Bundle::IsParsed(const BundleEntry& entry) const {
  if (built.contains(&entry) || !IsBuiltFromJson(entry.kind)) return true;
  const auto ahead = parsing->ahead.find(&entry);
  return ahead == parsing->ahead.end() || IsReady(ahead->second.tree);
}

std::vector<const BundleEntry*> Bundle::ReadBy(const BundleEntry& entry) const {
  const auto pictureOf = [&](const BundleEntry& sprite) -> const BundleEntry* {
    const auto texture = sprite.details.find("texture");
    return texture == sprite.details.end() || !texture->is_string()
               ? nullptr
               : Locate(TypeName<Texture>(), texture->get<std::string>());
  };
  std::vector<const BundleEntry*> read;
  if (entry.kind == TypeName<Sprite>()) {
    if (const BundleEntry* picture = pictureOf(entry)) read.push_back(picture);
  } else if (entry.kind == TypeName<SpriteAtlas>()) {
    for (const BundleEntry& sprite : Entries()) {
      const BundleEntry* picture = IsInAtlas(sprite, entry) ? pictureOf(sprite) : nullptr;
      if (picture && std::ranges::find(read, picture) == read.end()) read.push_back(picture);
    }
  } else {
    read.push_back(&entry);
  }
  return read;
}

void Bundle::ReadAhead(const BundleEntry& entry) {
  if (!fileAhead || built.contains(&entry)) return;
  std::erase_if(parsing->readTakenBack, [](const std::future<std::string>& bytes) { return IsReady(bytes); });
  // Bytes that no build took, as when another source answers for that asset, are not kept for the run.
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(parsing->read, [&](const auto& each) {
    return now - each.second.asked > keptUntaken && IsReady(each.second.bytes);
  });
  // A record whose parse ahead has begun is read by it; one whose parse waits for its turn is read here too,
  // for the build to parse if its turn has not come by then. One that the bundle holds is read already.
  for (const BundleEntry* read : ReadBy(entry)) {
    const auto parse = parsing->ahead.find(read);
    const bool isReadByParse =
        parse != parsing->ahead.end() && (parse->second.claim->isTaken || parse->second.claim->isRead);
    if (built.contains(read) || HeldRecord(*read) || parsing->read.contains(read) || isReadByParse) continue;
    auto claim = std::make_shared<Parse::Claim>();
    try {
      parsing->read.emplace(read, Parses::Read{claim, fileAhead->Ask(read->FileName(), claim), now});
    } catch (const std::system_error&) {
      // No thread to be had: the build reads it, and nothing waits for a read that will not come.
      std::promise<std::string> none;
      none.set_value({});
      parsing->read.emplace(read, Parses::Read{claim, none.get_future(), now});
    }
  }
}

bool Bundle::IsRead(const BundleEntry& entry) const {
  if (!fileAhead || built.contains(&entry)) return true;
  return std::ranges::all_of(ReadBy(entry), [&](const BundleEntry* read) {
    if (built.contains(read) || HeldRecord(*read)) return true;
    if (const auto parse = parsing->ahead.find(read);
        parse != parsing->ahead.end() && (parse->second.claim->isRead || IsReady(parse->second.tree)))
      return true;
    const auto ahead = parsing->read.find(read);
    return ahead != parsing->read.end() && IsReady(ahead->second.bytes);
  });
}

const std::string* Bundle::HeldRecord(const BundleEntry& entry) const {
  if (!records.valid() || !IsReady(records)) return nullptr;
  const auto held = records.get()->find(&entry);
  return held == records.get()->end() ? nullptr : &held->second;
}

std::string Bundle::ReadFile(const BundleEntry& entry) {
  if (const std::string* held = HeldRecord(entry)) return *held;
  const auto ahead = parsing->read.find(&entry);
  if (ahead == parsing->read.end()) return readFile(entry);
  Parses::Read read = std::move(ahead->second);
  parsing->read.erase(ahead);
  // One that the reader has not begun is read here, as it would be without the read ahead.
  if (!read.claim->isTaken.exchange(true)) {
    parsing->readTakenBack.push_back(std::move(read.bytes));
    return readFile(entry);
  }
  if (!IsReady(read.bytes)) {
    const FrameRecorder::Scope waiting("wait for a read ahead");
    read.bytes.wait();
  }
  try {
    return read.bytes.get();
  } catch (const std::exception&) {
    return readFile(entry);  // which says what is wrong
  }
}

void Bundle::ParseAhead(std::string_view kind, std::string_view name) {
  if (const BundleEntry* entry = Locate(kind, name)) ParseAhead(*entry);
}

void Bundle::ParseAllAhead(std::string_view kind) {
  for (const BundleEntry& entry : Entries()) {
    if (IsOfKind(entry, kind)) ParseAhead(entry);
  }
}

void Bundle::ParseAhead(const BundleEntry& entry) {
  if (!IsBuiltFromJson(entry.kind) || built.contains(&entry) || parsing->ahead.contains(&entry)) return;
  std::erase_if(parsing->takenBack, [](const std::future<Parsed>& tree) { return IsReady(tree); });
  auto claim = std::make_shared<Parse::Claim>();
  // A file on the disk is read on the thread too, through an archive of its own.
  if (fileAhead) {
    claim->isRead = false;
  } else {
    try {
      claim->bytes = readFile(entry);
    } catch (const std::exception&) {
      return;
    }
  }
  try {
    parsing->ahead.emplace(
        &entry,
        Parse{claim, std::async(std::launch::async, [claim, file = fileAhead, kind = entry.kind,
                                                     name = entry.Name(), fileName = entry.FileName()] {
                const LoadingJob turn;
                if (claim->isTaken.exchange(true)) return Parsed();
                if (!claim->isRead) {
                  try {
                    claim->bytes = file->Read(fileName);
                  } catch (const std::exception&) {
                    return Parsed();  // left for the build to read and to refuse
                  }
                  claim->isRead = true;
                }
                return ParsedFrom(kind, name, claim->bytes);
              })});
  } catch (const std::system_error&) {
    // no thread to be had: Find parses it
  }
}

// Read on the parse's thread where the kind may be: read from their parsed trees on the main thread, the
// texts took 1.8 to 3.4 ms of a frame under the title and the cutscenes 0.9 to 2.3, on three loaded cores.
Bundle::Parsed Bundle::ParsedFrom(const std::string& kind, const std::string& name, std::string_view text) {
  if (!Assets::IsReadAnywhere(kind)) return {ParseJson(text), nullptr};
  return {Json(), Assets::ReadTextAnywhere(kind, name, text)};
}

void Bundle::ParseAllAheadInOrder(std::string_view kind, std::shared_ptr<const std::string> bytes) {
  struct Ahead {
    std::string file;
    std::shared_ptr<Parse::Claim> claim;
    std::promise<Parsed> tree;
  };
  std::vector<const BundleEntry*> entries;
  std::vector<Ahead> queue;
  for (const BundleEntry& entry : Entries()) {
    if (!IsOfKind(entry, kind) || !IsBuiltFromJson(entry.kind) || built.contains(&entry) ||
        parsing->ahead.contains(&entry))
      continue;
    Ahead ahead{entry.FileName(), std::make_shared<Parse::Claim>(), {}};
    parsing->ahead.emplace(&entry, Parse{ahead.claim, ahead.tree.get_future(), false});
    entries.push_back(&entry);
    queue.push_back(std::move(ahead));
  }
  if (queue.empty()) return;
  try {
    // It holds nothing of the bundle, so nothing waits for it: the last opening to go takes back what it has
    // not begun, and leaves it to end the parse under way on its own. It reads the files through an archive
    // of its own, for one is read by one thread at a time.
    std::thread([bytes = std::move(bytes), queue = std::move(queue)]() mutable {
      // For good: an unprivileged thread never rises again. Whatever else runs goes first, and on two busy
      // cores the reader beside it, at the loading threads' niceness, reads as fast as it would alone. Nor
      // does it take a turn among the loading jobs: held by a thread that waits for a core, a turn would keep
      // the reader and the decoders waiting for it.
      setpriority(PRIO_PROCESS, gettid(), 19);
      std::optional<ZipReader> archive;
      try {
        archive.emplace(ZipReader::FromBytes(bytes));
      } catch (const std::exception&) {
        // no archive: each build reads and parses its own
      }
      for (Ahead& ahead : queue) {
        try {
          ahead.tree.set_value(!archive || ahead.claim->isTaken.exchange(true)
                                   ? Parsed()
                                   : Parsed{ParseJson(archive->Read(ahead.file)), nullptr});
        } catch (...) {
          ahead.tree.set_exception(std::current_exception());
        }
      }
    }).detach();
  } catch (const std::system_error&) {
    // no thread to be had: Find parses them
    for (const BundleEntry* entry : entries) parsing->ahead.erase(entry);
  }
}

Bundle::Parses::~Parses() {
  for (auto& [entry, parse] : ahead) parse.claim->isTaken = true;
  for (auto& [entry, file] : read) file.claim->isTaken = true;
  const LoadingJob::Awaited awaited;
  ahead.clear();
  takenBack.clear();
  read.clear();
  readTakenBack.clear();
}

void Bundle::Unload() {
  parsing = std::make_shared<Parses>();  // the others made from this opening keep them
  built.clear();
  Assets::Mount({});  // mounts nothing, but what Find answered from this bundle goes
  contents = std::make_shared<Contents>();
  readFile = nullptr;
  fileAhead = nullptr;
  records = {};
}

int Bundle::ReleaseUnused() {
  // A sprite that goes may leave its atlas unheld, so this goes round until nothing more goes.
  int count = 0;
  for (bool isReleased = true; isReleased;) {
    isReleased = false;
    for (auto each = built.begin(); each != built.end();) {
      const bool isUnused = each->second && each->second.use_count() == 1;
      if (isUnused) ++count;
      isReleased |= isUnused;
      each = isUnused ? built.erase(each) : std::next(each);
    }
  }
  return count;
}

std::shared_ptr<Asset> Bundle::Get(const BundleEntry& entry) {
  // The empty slot ends the search if the asset names itself, and keeps a broken one from being tried again.
  if (const auto [slot, isNew] = built.try_emplace(&entry); !isNew) return slot->second;
  try {
    std::shared_ptr<Asset> asset = Build(entry);
    if (asset->name.empty()) asset->name = entry.Name();
    return built[&entry] = std::move(asset);
  } catch (const std::exception& error) {
    Log::Error(fmt::format("Cannot load {} {}: {}", entry.kind, entry.path, error.what()));
    return nullptr;
  }
}

std::shared_ptr<Asset> Bundle::Build(const BundleEntry& entry) {
  if (entry.kind == TypeName<Sprite>()) return BuildSprite(entry);
  if (entry.kind == TypeName<SpriteAtlas>()) return BuildAtlas(entry);
  if (IsBuiltFromJson(entry.kind)) return BuildFromJson(entry);

  std::string bytes = ReadFile(entry);
  if (entry.kind == TypeName<Texture>()) return std::make_shared<Texture>(std::move(bytes));
  if (entry.kind == TypeName<Font>()) return std::make_shared<Font>(std::move(bytes));
  if (entry.kind == TypeName<TextAsset>()) return std::make_shared<TextAsset>(std::move(bytes));
  return std::make_shared<AudioClip>(std::move(bytes), entry.details.at("length"));
}

std::shared_ptr<Asset> Bundle::BuildFromJson(const BundleEntry& entry) {
  const FrameRecorder::Scope scope("build from JSON");
  const FrameRecorder::Scope named(entry.path, true);
  const auto ahead = parsing->ahead.find(&entry);
  if (ahead == parsing->ahead.end()) return Assets::DecodeText(entry.kind, entry.Name(), ReadFile(entry));
  Parse parse = std::move(ahead->second);
  parsing->ahead.erase(ahead);
  // One whose turn among the loading jobs has not come is parsed here, as it would be without the parse
  // ahead, rather than after the jobs before it; so is one that is not waited for and not parsed yet, which
  // costs no more here than it would have. Only a parse ahead that is waited for has its file read already.
  const bool isTakenHere = !parse.claim->isTaken.exchange(true);
  const bool isReady = parse.tree.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  if (isTakenHere || (!isReady && !parse.isWaitedFor)) {
    parsing->takenBack.push_back(std::move(parse.tree));
    return Assets::DecodeText(
        entry.kind, entry.Name(),
        parse.isWaitedFor && parse.claim->isRead ? parse.claim->bytes : ReadFile(entry));
  }
  if (!isReady) {
    const FrameRecorder::Scope waiting("wait for a parse");
    parse.tree.wait();
  }
  // A file that the thread could not read is read here, and refused as it would be without the parse ahead.
  if (!parse.claim->isRead) return Assets::DecodeText(entry.kind, entry.Name(), ReadFile(entry));
  if (const auto read = parsing->read.find(&entry); read != parsing->read.end()) {
    read->second.claim->isTaken = true;
    parsing->readTakenBack.push_back(std::move(read->second.bytes));
    parsing->read.erase(read);
  }
  Parsed parsed = parse.tree.get();
  if (!parsed.asset) return Assets::Decode(entry.kind, entry.Name(), std::move(parsed.tree));
  parsed.asset->OnLoaded();
  return parsed.asset;
}

std::shared_ptr<Asset> Bundle::BuildSprite(const BundleEntry& entry) {
  const Json& details = entry.details;
  const auto [x, y, width, height] = details.at("rect").get<std::array<float, 4>>();
  const auto [left, top, right, bottom] = details.at("border").get<std::array<float, 4>>();
  const auto [pivotX, pivotY] = details.at("pivot").get<std::array<float, 2>>();

  auto sprite = std::make_shared<Sprite>();
  sprite->name = entry.path;
  sprite->texture = Load<Texture>(details.at("texture").get<std::string>());
  if (!sprite->texture) throw Error("its texture is missing");
  sprite->rect = {{x, y}, {x + width, y + height}};
  sprite->border = {left, top, right, bottom};
  sprite->pivot = {pivotX, pivotY};
  sprite->pixelsPerUnit = details.at("pixelsPerUnit");
  return sprite;
}

std::shared_ptr<Asset> Bundle::BuildAtlas(const BundleEntry& entry) {
  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name = entry.path;
  for (const BundleEntry& sprite : Entries()) {
    if (IsInAtlas(sprite, entry))
      atlas->sprites[sprite.Name()] = std::static_pointer_cast<Sprite>(Get(sprite));
  }
  return atlas;
}

}  // namespace engine
