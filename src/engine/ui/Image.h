#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

// A sprite over its rectangle, or plain colour without one.
class Image : public Graphic, public Measured {
 public:
  // Stretch slices a sprite that has a border. Fit keeps the sprite's shape.
  ENGINE_NESTED_ENUM(Mode, Stretch, Fit, Tile);
  ENGINE_NESTED_ENUM(Side, Left, Bottom, Right, Top);

  void Fields(Archive& a) override;
  void OnFieldsChanged() override;
  void Draw(Painter& painter) override;
  float NaturalWidth() override;
  float NaturalHeight(float width) override;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> newSprite);
  void SetNativeSize();

  Mode mode = Mode::Stretch;  // "draw" in content
  float pixelScale = 1;       // enlarges the border, or the tiles
  float fillAmount = 1;       // the part that is shown
  Side fillFrom = Side::Left;
  // A hole, in fractions of the rectangle from its bottom-left corner.
  std::optional<Rect> cutOut;

 private:
  Rect DrawnRect() const;
  Rect FilledPart() const;

  std::shared_ptr<Sprite> sprite;
  Vec2 measuredSize{0};
};

}  // namespace engine
