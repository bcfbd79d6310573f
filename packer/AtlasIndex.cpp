/*
 * Goes through the finished items once for each map atlas and picks out the sprites whose "atlas"
 * detail equals that atlas's path. The result is a single JSON item added at the end of the
 * content, so the positions of the items before it still hold.
 */
#include "packer/AtlasIndex.h"

#include "engine/base/Text.h"

namespace packer {
namespace {

constexpr std::string_view mapArt = "cafe/";
constexpr std::string_view indexSource = "index/AtlasIndexCollection";
constexpr const char* indexName = "AtlasIndexCollection.asset";

std::string GroupOf(const std::string& atlasPath) {
  const bool isMessy = atlasPath.find("/messy/") != std::string::npos || atlasPath.ends_with("_messy");
  return isMessy ? "Messy" : "Nice";
}

}  // namespace

void AddMapAtlasIndex(Content& content, const BundlePlan& plan) {
  engine::Json atlases = engine::Json::array();
  for (const Item& atlas : content.items) {
    if (atlas.entry.kind != kinds::SpriteAtlas || !atlas.entry.path.starts_with(mapArt)) continue;
    engine::Json sprites = engine::Json::array();
    for (const Item& sprite : content.items) {
      if (sprite.entry.kind == kinds::Sprite && sprite.entry.details.value("atlas", "") == atlas.entry.path)
        sprites.push_back(sprite.entry.Name());
    }
    // The plan goes by the atlas's source, not its path. An atlas that no prefix takes is still
    // listed, with an empty BundleName.
    const std::optional<size_t> bundle = plan.BundleOf(atlas.source);
    atlases.push_back({{"AtlasName", atlas.entry.path},
                       {"AtlasGroup", GroupOf(atlas.entry.path)},
                       {"BundleName", bundle ? plan.bundles[*bundle].record.Name : ""},
                       {"SpriteList", std::move(sprites)}});
  }
  Item index{{"AtlasIndexCollection", indexName, ".json"}, engine::Json{{"AtlasIndexes", atlases}}.dump()};
  index.source = indexSource;
  index.place = std::string(indexSource);
  content.items.push_back(std::move(index));
  // References run parallel to the items by position, so the new item needs a set of its own,
  // though an empty one.
  content.references.emplace_back();
}

}  // namespace packer
