/*
 * Answers asset requests from the built-in resources by joining settings, bundle and asset names
 * into a path. Single assets and catalogues go through the general lookup, lists through the
 * mounted built-in content. A caller must be ready for the answer before it asks.
 */
#include "assets/ResourcesAssetLoader.h"

#include "engine/content/Bundle.h"
#include "engine/content/PackedContent.h"

namespace quimbrell {

// As it never returns, callers with a result type need no return statement.
void ResourcesAssetLoader::Unsupported() {
  throw engine::Error("Not implemented: built-in resources are not bundles");
}

void ResourcesAssetLoader::RequestCollection(engine::TypeId type, const std::string& name, Answer answer) {
  // No slash is added: "a/", "b" and "c" give "a/bc" here, but "a/b/c" through FolderOf.
  answer(engine::Assets::Find(type->name, settings.BasePath + settings.CollectionBundle + name));
}

void ResourcesAssetLoader::RequestAsset(engine::TypeId type, const std::string& bundle,
                                        const std::string& name, Answer answer) {
  answer(engine::Assets::Find(type->name, FolderOf(bundle) + name));
}

void ResourcesAssetLoader::RequestAllAssets(engine::TypeId type, const std::string& bundle,
                                            ListAnswer answer) {
  answer(engine::PackedContent::MountBuiltIn().FindAll(type->name, FolderOf(bundle)));
}

void ResourcesAssetLoader::RequestAssetWithSubAssets(engine::TypeId type, const std::string& bundle,
                                                     const std::string& name, ListAnswer answer) {
  answer(engine::PackedContent::MountBuiltIn().FindWithSubAssets(type->name, FolderOf(bundle) + name));
}

}  // namespace quimbrell
