#pragma once

#include "engine/render/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

// A part of a texture.
struct Sprite : Asset {
  // A sprite of a whole PNG or JPEG file; null if the bytes are neither.
  static std::shared_ptr<Sprite> FromImage(std::string bytes, float pixelsPerUnit = 100);
  // A sprite of a whole picture in memory, neither encoded nor decoded; null if it is empty.
  static std::shared_ptr<Sprite> FromPicture(Picture picture, float pixelsPerUnit = 100);

  Vec2 WorldSize() const { return rect.Size() / pixelsPerUnit; }
  // A world unit is a hundred canvas units.
  Vec2 CanvasSize() const { return WorldSize() * 100.f; }
  bool IsSliced() const { return border != Insets{}; }

  std::shared_ptr<Texture> texture;
  Rect rect;  // in pixels from the texture's top-left corner
  Vec2 pivot{0.5f};
  Insets border;  // the pixels that keep their size when the rest is stretched
  float pixelsPerUnit = 100;
};

}  // namespace engine
