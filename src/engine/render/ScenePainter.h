#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"

namespace engine {

// Draws the scenes onto a device's current target.
class ScenePainter {
 public:
  void Draw(Device& device);
  const Painter& Painting() const { return painter; }
  // Whether the frame is better left undrawn, the one before shown for a refresh longer: it was held (see
  // Screen::HoldFrame), and the one before showed only what a quad that covers the whole screen and those
  // after it draw. The frames after draw what changed beneath the cover, as if this one had been drawn.
  bool IsHeld() const { return Screen::IsFrameHeld() && painter.IsCovered(); }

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
