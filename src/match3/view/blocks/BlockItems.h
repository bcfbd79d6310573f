#pragma once

#include <array>
#include <memory>

#include "engine/scene/Component.h"
#include "match3/model/Vocabulary.h"

namespace engine {
class Image;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

// What leaves a block.
namespace Match3 {

// A sprite for each colour of drop: the fields color1 to color6.
struct ColorSprites {
  void Fields(engine::Archive& a);
  // Null for what is not a colour.
  std::shared_ptr<engine::Sprite> For(DropType type) const;

  std::array<std::shared_ptr<engine::Sprite>, 6> sprites;
};

// A glass on the smoothie bar.
class SmoothieItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetItem(DropType type);

  DropType dropType = DropType::None;

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  ColorSprites colors;
};

// The same glass on its way to the goals.
class SmoothieTweenItem : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetItem(DropType type);

  DropType dropType = DropType::None;

 private:
  engine::Ref<engine::Image> image;
  ColorSprites colors;
};

// The ice cream that a machine throws.
class IceCreamTweenAnimationComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetSprite(ObstacleType type);

  engine::Ref<engine::Node> Root;  // the part that hops and grows

 private:
  engine::Ref<engine::SpriteRenderer> rootSprite;
  std::shared_ptr<engine::Sprite> iceCreamSprite;
  std::shared_ptr<engine::Sprite> IceCreamSpecialSSprite;
};

}  // namespace Match3
