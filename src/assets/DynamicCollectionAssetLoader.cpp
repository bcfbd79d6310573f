/*
 * Serves catalogues from JSON files on the disk while a stored switch matches the running version,
 * and otherwise leaves the request to the base loader. The switch is kept in the preferences and
 * read anew at each request, so a change takes effect without a new loader.
 */
#include "assets/DynamicCollectionAssetLoader.h"

#include "engine/Application.h"
#include "engine/base/Text.h"
#include "engine/storage/File.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Profile.h"

namespace quimbrell {
namespace {

constexpr std::string_view EnabledVersionKey = "DynamicLoadEnabledVersion";

}  // namespace

DynamicCollectionAssetLoader::DynamicCollectionAssetLoader(std::string collectionBundle)
    : AssetLoader(std::move(collectionBundle)) {
  engine::Log::Warning("<color=yellow>Dynamic collection asset loader is enabled</color>");
}

// The preference holds a version, not a flag: one switched on under 1.0 no longer matches under
// 1.1.
bool DynamicCollectionAssetLoader::IsDynamicLoadEnabled() {
  return engine::Preferences::GetString(EnabledVersionKey) == engine::Application::Version();
}

void DynamicCollectionAssetLoader::SetDynamicLoadEnabled(bool enabled) {
  engine::Preferences::SetString(EnabledVersionKey, enabled ? engine::Application::Version() : "");
}

void DynamicCollectionAssetLoader::RequestCollection(engine::TypeId type, const std::string& name,
                                                     Answer answer) {
  if (!IsDynamicLoadEnabled()) return AssetLoader::RequestCollection(type, name, std::move(answer));

  // The name is lower-cased, so "Cafe" is looked for as "cafe.json", which matters where the file
  // system tells cases apart.
  const auto file =
      engine::Profile::PersistentFolder() / collectionBundle / (engine::ToLower(name) + ".json");
  if (!engine::File::Exists(file)) {
    // Cleared before quitting, or the next start would stop at the same file. The answer is not
    // called on this path.
    SetDynamicLoadEnabled(false);
    engine::Log::Error("Missing dynamic asset file " + name);
    engine::Log::Error("Dynamic assets are incomplete. Update assets before enabling dynamic assets!");
    return engine::Application::Quit();
  }
  // Stays null, and is answered as null, unless the decoding assigns it.
  std::shared_ptr<engine::Asset> catalogue;
  engine::Protect(
      [&] { catalogue = engine::Assets::DecodeText(type->name, name, engine::File::Read(file)); });
  answer(catalogue);
}

}  // namespace quimbrell
