#pragma once

#include <map>
#include <optional>

#include "world/atlases/AtlasManager.h"

namespace quimbrell {

// One map atlas: its name (the asset in its bundle, or the resource below its group), group and sprites.
struct AtlasIndexInfo {
  void Fields(engine::Archive& a);

  std::string AtlasName;
  std::string AtlasHash;
  std::string AtlasGroup;  // "Nice" or "Messy"
  std::string BundleName;  // empty for a built-in atlas
  std::vector<std::string> SpriteList;
};

// Which map atlas holds each sprite of each group.
class AtlasIndexCollection : public engine::Asset {
 public:
  static constexpr char NiceAtlasGroup[] = "Nice";
  static constexpr char MessyAtlasGroup[] = "Messy";

  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  // Empty when the group is unknown; none when the group lacks the sprite.
  std::optional<std::string> GetAtlasName(const AtlasManager::SpritePath& path) const;
  // Empty when no entry has the path's group and atlas.
  std::string GetAtlasBundleName(const AtlasManager::SpritePath& path) const;

  std::vector<AtlasIndexInfo> AtlasIndexes;

 private:
  std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _spriteLookupDictionary;
};

}  // namespace quimbrell
