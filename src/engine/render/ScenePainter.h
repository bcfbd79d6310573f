#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"

namespace engine {

// Draws the scenes onto a device's current target.
class ScenePainter {
 public:
  void Draw(Device& device);
  const Painter& Painting() const { return painter; }

 private:
  using Steps = std::span<const DrawList::Step>;

  void DrawPlain(Steps steps);
  // The steps share their view, their masking and their masks.
  void DrawMasked(Steps steps);
  bool AreMaskedAlike(const DrawList::Step& a, const DrawList::Step& b) const;

  DrawList list;
  Painter painter;
};

}  // namespace engine
