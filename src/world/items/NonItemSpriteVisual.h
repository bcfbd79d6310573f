#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class SpriteRenderer;
}

namespace quimbrell {

class AtlasManager;
class MapAreaComponent;

// The sprites of an area's decoration that is no item: loaded from the area's map atlases when it starts.
class NonItemSpriteVisual : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<MapAreaComponent> Area() const { return _area; }
  const std::vector<engine::Ref<engine::SpriteRenderer>>& SpriteRenderers() const { return spriteRenderers; }
  const std::vector<engine::Ref<engine::SpriteRenderer>>& GetRenderers() const { return spriteRenderers; }
  engine::Ref<engine::Node> SceneObject() const { return node; }
  void LoadAsset();

  // Template preparation.
  void PreProcess();

  std::vector<std::string> spritePaths;  // one per renderer

 private:
  void OnAwake() override;
  void OnStart() override;

  engine::InjectOptional<AtlasManager> atlasManager;
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
  engine::Ref<MapAreaComponent> _area;
};

}  // namespace quimbrell
