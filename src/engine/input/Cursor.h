#pragma once

#include "engine/base/Enum.h"

namespace engine {

// The mouse pointer's look while it is over the window. Without a window nothing changes.
class Cursor {
 public:
  ENGINE_NESTED_ENUM(Shape, Arrow, Crosshair, Hand, Move, Beam, Forbidden);

  static void Set(Shape shape);
  static void Reset() { Set(Shape::Arrow); }
  static Shape Current();
};

}  // namespace engine
