#pragma once

#include <memory>

#include "engine/base/Enum.h"

namespace engine {

struct Sprite;

// The mouse pointer's look while it is over the window. Without a window nothing changes.
class Cursor {
 public:
  ENGINE_NESTED_ENUM(Shape, Arrow, Crosshair, Hand, Move, Beam, Forbidden, Picture);

  static void Set(Shape shape);
  // A picture of the game's, drawn at `size` pixels square, its hot spot at the top-left corner. A sprite
  // that gives no picture leaves the arrow.
  static void Set(const std::shared_ptr<Sprite>& sprite, int size = 32);
  static void Reset() { Set(Shape::Arrow); }
  static Shape Current();
};

}  // namespace engine
