#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/records/Archive.h"

namespace engine {

// A piece of content, shared by all who use it. Its kind is its class's name, and names are unique within
// a kind. A field of type shared_ptr<SomeAsset> is authored as the asset's name.
class Asset {
 public:
  virtual ~Asset() = default;

  // For kinds authored in XML. See ENGINE_ASSET.
  virtual void Fields(Archive&) {}
  // After Fields. Throw to refuse the asset.
  virtual void OnLoaded() {}
  // A kind of many records may read them from its JSON text as it goes, without the tree that Fields reads:
  // false leaves the text to Fields, for a new asset, where it is not as this reads it.
  virtual bool ReadJsonText(std::string_view) { return false; }
  // A kind that keeps a tree as it was authored may take the tree itself, which is going anyway, rather than
  // have Fields copy it: a template of the café's first area took 7.2 ms of a frame to copy on a busy
  // machine. False leaves the tree to Fields.
  virtual bool TakeJsonTree(Json&) { return false; }

  std::string name;
};

// Somewhere that assets come from, such as a bundle.
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  virtual std::shared_ptr<Asset> Find(std::string_view kind, std::string_view name) = 0;
  // Forgets what nobody else holds, to be built again when next asked for. Gives how many it forgot.
  virtual int ReleaseUnused() { return 0; }
};

// Finds assets in every mounted source, newest first.
class Assets {
 public:
  // It stays mounted for as long as someone else keeps it alive.
  static void Mount(std::weak_ptr<AssetSource> source);

  // Null when there is none.
  template <class T>
  static std::shared_ptr<T> Find(std::string_view name) {
    return std::static_pointer_cast<T>(Find(TypeName<T>(), name));
  }
  // The same, but a missing asset is logged as an error, once.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view name) {
    return std::static_pointer_cast<T>(Load(TypeName<T>(), name));
  }

  static std::shared_ptr<Asset> Find(std::string_view kind, std::string_view name);
  // Lets every source forget the assets that only it holds. Gives how many went.
  static int UnloadUnused();
  static std::shared_ptr<Asset> Load(std::string_view kind, std::string_view name);

  // Builds an asset from the tree that Markup compiled. Throws on an unknown kind or field.
  static std::shared_ptr<Asset> Decode(std::string_view kind, std::string_view name, const Json& tree,
                                       bool refuseMissingAssets = false);
  // The same from a tree that goes with the call, which the asset may take (TakeJsonTree).
  static std::shared_ptr<Asset> Decode(std::string_view kind, std::string_view name, Json&& tree);
  // The same from the tree's text, read without a tree where the kind reads its text itself.
  static std::shared_ptr<Asset> DecodeText(std::string_view kind, std::string_view name,
                                           std::string_view text);
  // The same on any thread, for a kind that may be read there (IsReadAnywhere), but for its OnLoaded, which
  // the caller calls on the main thread.
  static std::shared_ptr<Asset> ReadTextAnywhere(std::string_view kind, std::string_view name,
                                                 std::string_view text);
  // The asset that a field names.
  static std::shared_ptr<Asset> Read(std::string_view kind, std::string_view name, const Reader& reader);

  using Factory = std::shared_ptr<Asset> (*)();
  // A kind whose fields name no other asset and whose reading touches nothing but its own records, as a
  // catalogue of plain records, may be read on any thread (see ENGINE_RECORDS_ASSET).
  static bool RegisterKind(std::string_view kind, Factory factory, bool isReadAnywhere = false);
  static bool IsKind(std::string_view kind);
  static bool IsReadAnywhere(std::string_view kind);

  // How the error for a missing asset begins.
  static constexpr std::string_view missingPrefix = "Missing asset: ";
};

template <std::derived_from<Asset> T>
struct Codec<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& asset, const Json& tree, Reader& reader) {
    const std::string name = reader.ReadText(tree);
    asset = name.empty() ? nullptr : std::static_pointer_cast<T>(Assets::Read(TypeName<T>(), name, reader));
  }
  static Json Write(const std::shared_ptr<T>& asset, Writer&) { return asset ? Json(asset->name) : Json(); }
};

}  // namespace engine

// In the .cpp of an Asset class: lets content define one as <Type name="..." .../>.
#define ENGINE_ASSET(Type) ENGINE_REGISTER_ASSET(Type, false)
// The same for a kind that may be read on any thread: a parse ahead of its file reads it there too, and its
// build on the main thread has only OnLoaded left to do.
#define ENGINE_RECORDS_ASSET(Type) ENGINE_REGISTER_ASSET(Type, true)
#define ENGINE_REGISTER_ASSET(Type, isReadAnywhere)                              \
  [[maybe_unused]] static const bool ENGINE_JOIN(registeredAsset, __COUNTER__) = \
      ::engine::Assets::RegisterKind(                                            \
          ::engine::TypeName<Type>(),                                            \
          []() -> std::shared_ptr<::engine::Asset> { return std::make_shared<Type>(); }, isReadAnywhere)
