#pragma once

#include "engine/render/Sprite.h"
#include "engine/render/Visual.h"

namespace engine {

// A sprite in the world, with its pivot at the node.
class SpriteRenderer : public Renderer {
 public:
  void Fields(Archive& a) override;
  void Draw(Painter& painter) override;

  Rect LocalRect() const;
  Bounds WorldBounds() const;

  std::shared_ptr<Sprite> sprite;
  Vec2 size{0};        // in local units; zero for the sprite's own. A sprite with a border is sliced.
  bool tiled = false;  // repeats over `size` instead of stretching
  bool plain = false;  // without a sprite, fills `size` with its colour
  bool flipX = false;
  bool flipY = false;

 private:
  Vec2 Flip() const { return {flipX ? -1 : 1, flipY ? -1 : 1}; }
};

// A shape that renderers with a `masking` are cut by. Within a sorting group or a canvas it cuts only there.
class SpriteMask : public Visual {
 public:
  void Fields(Archive& a) override;
  void Enlist(const Brush& brush, DrawList& list) override;
  void Draw(Painter& painter) override;

  std::shared_ptr<Sprite> sprite;  // none for a rectangle
  Vec2 size{0};                    // in local units; zero for the sprite's own
};

}  // namespace engine
