#include "engine/content/Asset.h"

#include "engine/Loop.h"

namespace engine {
namespace {

std::vector<std::weak_ptr<AssetSource>> sources;
std::set<std::string> reported;

[[maybe_unused]] const bool isHooked =
    (Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] { reported.clear(); }), true);

auto& Kinds() {
  static std::map<std::string_view, Assets::Factory> kinds;
  return kinds;
}

}  // namespace

void Assets::Mount(std::weak_ptr<AssetSource> source) {
  std::erase_if(sources, [](const auto& mounted) { return mounted.expired(); });
  sources.push_back(std::move(source));
}

std::shared_ptr<Asset> Assets::Find(std::string_view kind, std::string_view name) {
  for (auto i = sources.size(); i-- > 0;) {
    const auto source = i < sources.size() ? sources[i].lock() : nullptr;
    if (auto asset = source ? source->Find(kind, name) : nullptr) return asset;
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
  if (!IsKind(kind)) throw RecordError("{} is no kind of asset", kind);
  const std::shared_ptr<Asset> asset = Kinds().at(kind)();
  asset->name = name;
  Reader({.refuseUnknown = true, .wordsAreItems = true, .refuseMissingAssets = refuseMissingAssets})
      .ReadRecord(*asset, tree);
  asset->OnLoaded();
  return asset;
}

std::shared_ptr<Asset> Assets::Read(std::string_view kind, std::string_view name, const Reader& reader) {
  if (reader.options.refuseMissingAssets && !Find(kind, name))
    reader.Fail(fmt::format("there is no {} \"{}\"", kind, name));
  return Load(kind, name);
}

bool Assets::RegisterKind(std::string_view kind, Factory factory) {
  if (Kinds().emplace(kind, factory).second) return true;
  fmt::print(stderr, "Two kinds of asset are registered as {}\n", kind);
  std::abort();
}

bool Assets::IsKind(std::string_view kind) { return Kinds().contains(kind); }

}  // namespace engine
