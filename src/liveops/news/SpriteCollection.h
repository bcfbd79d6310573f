#pragma once

#include "engine/content/Asset.h"

namespace engine {
struct Sprite;
}

namespace quimbrell {

// Pictures by name, authored as a list. An unknown name gives the last picture of the list.
class SpriteCollection : public engine::Asset {
 public:
  void Fields(engine::Archive& a) override;
  void OnLoaded() override;

  // Null only for an empty list.
  std::shared_ptr<engine::Sprite> GetSprite(const std::string& name) const;
  // By name, in ordinal order; for authoring.
  void SortCollection();

  std::vector<std::shared_ptr<engine::Sprite>> Sprites;

 private:
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> cache;
  std::shared_ptr<engine::Sprite> fallback;
};

}  // namespace quimbrell
