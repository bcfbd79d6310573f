#pragma once

#include "engine/content/Asset.h"

namespace engine {

struct Sprite;

// The sprites of one art file. It has the file's path: "icons/shop" for art/icons/shop.svg.
class SpriteAtlas : public Asset {
 public:
  // By the name it has in the file. Null when there is none.
  std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const {
    const auto found = sprites.find(spriteName);
    return found == sprites.end() ? nullptr : found->second;
  }

  OrderedMap<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace engine
