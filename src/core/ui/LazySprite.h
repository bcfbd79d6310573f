#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/records/Archive.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

// A loading-screen sprite that is found by its name when first needed.
struct LazySprite {
  void Fields(engine::Archive& a);

  const std::shared_ptr<engine::Sprite>& GetSprite();

  std::string Name;
  std::shared_ptr<engine::Sprite> Sprite;
};

struct SpriteList {
  void Fields(engine::Archive& a);

  std::string Name;
  std::vector<LazySprite> LazySprites;
};

}  // namespace quimbrell
