#include "engine/content/Asset.h"

#include "engine/Loop.h"

namespace engine {
namespace {

std::vector<std::weak_ptr<AssetSource>> sources;
std::set<std::string> reported;

// What Find answered, by kind and name: every copy of a template asks for the same pictures, clips and
// sounds again, and each question would otherwise go through every mounted source. An answer holds while
// the source that gave it and the asset both live and nothing newer is mounted; a source that lets go of
// assets that others still hold mounts nothing, which makes Find ask every source again.
struct Answer {
  std::weak_ptr<AssetSource> source;
  std::weak_ptr<Asset> asset;
};
std::unordered_map<std::string, Answer> answers;
std::size_t sweepAt = 4096;  // answers, beyond which those whose asset has gone are swept out

// Kind and name in one key, in a buffer kept from one question to the next.
const std::string& KeyOf(std::string_view kind, std::string_view name) {
  static std::string key;
  key.assign(kind).push_back('\0');
  key.append(name);
  return key;
}

[[maybe_unused]] const bool isHooked = (Loop::On(Phase::Shutdown)
                                            .Subscribe(Owner::Forever(),
                                                       [] {
                                                         reported.clear();
                                                         answers.clear();
                                                       }),
                                        true);

auto& Kinds() {
  static std::map<std::string_view, Assets::Factory> kinds;
  return kinds;
}

// Those that may be read on any thread. Both tables are filled before the program's main begins, and only
// read from then on.
auto& ReadAnywhere() {
  static std::set<std::string_view> kinds;
  return kinds;
}

// A new asset of that kind, named, for its fields to be read.
std::shared_ptr<Asset> Made(std::string_view kind, std::string_view name) {
  const auto factory = Kinds().find(kind);
  if (factory == Kinds().end()) throw RecordError("{} is no kind of asset", kind);
  std::shared_ptr<Asset> asset = factory->second();
  asset->name = name;
  return asset;
}

// An asset of that kind read from the tree, which it may take (TakeJsonTree), but for its OnLoaded.
std::shared_ptr<Asset> ReadTree(std::string_view kind, std::string_view name, Json&& tree) {
  const std::shared_ptr<Asset> asset = Made(kind, name);
  if (!asset->TakeJsonTree(tree))
    Reader({.refuseUnknown = true, .wordsAreItems = true}).ReadRecord(*asset, tree);
  return asset;
}

// The same from the tree's text, read without a tree where the kind reads its text itself.
std::shared_ptr<Asset> ReadText(std::string_view kind, std::string_view name, std::string_view text) {
  const std::shared_ptr<Asset> asset = Made(kind, name);
  return asset->ReadJsonText(text) ? asset : ReadTree(kind, name, ParseJson(text));
}

}  // namespace

void Assets::Mount(std::weak_ptr<AssetSource> source) {
  std::erase_if(sources, [](const auto& mounted) { return mounted.expired(); });
  // The newest source goes first, and may hold what an older one answered.
  if (!source.expired()) sources.push_back(std::move(source));
  answers.clear();
}

std::shared_ptr<Asset> Assets::Find(std::string_view kind, std::string_view name) {
  const std::string& key = KeyOf(kind, name);
  if (const auto known = answers.find(key); known != answers.end()) {
    if (!known->second.source.expired()) {
      if (auto asset = known->second.asset.lock()) return asset;
    }
    answers.erase(known);
  }
  for (auto i = sources.size(); i-- > 0;) {
    const auto source = i < sources.size() ? sources[i].lock() : nullptr;
    auto asset = source ? source->Find(kind, name) : nullptr;
    if (!asset) continue;
    if (answers.size() >= sweepAt) {
      std::erase_if(answers, [](const auto& answer) { return answer.second.asset.expired(); });
      sweepAt = std::max<std::size_t>(4096, 2 * answers.size());
    }
    answers.insert_or_assign(KeyOf(kind, name), Answer{source, asset});
    return asset;
  }
  return nullptr;
}

int Assets::UnloadUnused() {
  int count = 0;
  for (const auto& mounted : sources)
    if (const auto source = mounted.lock()) count += source->ReleaseUnused();
  return count;
}

std::shared_ptr<Asset> Assets::Load(std::string_view kind, std::string_view name) {
  auto asset = Find(kind, name);
  if (asset) return asset;
  const std::string message = fmt::format("{}{} \"{}\"", missingPrefix, kind, name);
  if (reported.insert(message).second) Log::Error(message);
  return nullptr;
}

std::shared_ptr<Asset> Assets::Decode(std::string_view kind, std::string_view name, const Json& tree,
                                      bool refuseMissingAssets) {
  const std::shared_ptr<Asset> asset = Made(kind, name);
  Reader({.refuseUnknown = true, .wordsAreItems = true, .refuseMissingAssets = refuseMissingAssets})
      .ReadRecord(*asset, tree);
  asset->OnLoaded();
  return asset;
}

std::shared_ptr<Asset> Assets::Decode(std::string_view kind, std::string_view name, Json&& tree) {
  const std::shared_ptr<Asset> asset = ReadTree(kind, name, std::move(tree));
  asset->OnLoaded();
  return asset;
}

std::shared_ptr<Asset> Assets::DecodeText(std::string_view kind, std::string_view name,
                                          std::string_view text) {
  const std::shared_ptr<Asset> asset = ReadText(kind, name, text);
  asset->OnLoaded();
  return asset;
}

std::shared_ptr<Asset> Assets::ReadTextAnywhere(std::string_view kind, std::string_view name,
                                                std::string_view text) {
  if (!IsReadAnywhere(kind)) throw RecordError("{} is not read on any thread", kind);
  return ReadText(kind, name, text);
}

std::shared_ptr<Asset> Assets::Read(std::string_view kind, std::string_view name, const Reader& reader) {
  if (reader.options.refuseMissingAssets && !Find(kind, name))
    reader.Fail(fmt::format("there is no {} \"{}\"", kind, name));
  return Load(kind, name);
}

bool Assets::RegisterKind(std::string_view kind, Factory factory, bool isReadAnywhere) {
  if (isReadAnywhere) ReadAnywhere().insert(kind);
  if (Kinds().emplace(kind, factory).second) return true;
  fmt::print(stderr, "Two kinds of asset are registered as {}\n", kind);
  std::abort();
}

bool Assets::IsKind(std::string_view kind) { return Kinds().contains(kind); }

bool Assets::IsReadAnywhere(std::string_view kind) { return ReadAnywhere().contains(kind); }

}  // namespace engine
