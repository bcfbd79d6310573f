#pragma once

#include "engine/base/Math.h"
#include "engine/render/Picture.h"
#include "engine/signals/Event.h"

namespace engine {

// What the game is drawn on, with or without a window. Screen points are pixels from its bottom-left corner.
class Screen {
 public:
  static Vec2 Size();
  static float Aspect() { return Size().x / Size().y; }
  // For the window, or for whoever runs the game without one. It is 1280 by 720 until then.
  static void Resize(int width, int height);

  // The size changed, or a camera was enabled.
  static Event<>& ViewChanged();

  // Draws the scenes as they are now. It needs no window.
  static Picture Capture();

  // Whether the window's last frame holds all that it drew beneath a quad that covers the whole screen, as
  // it was in the frame before, in the copy that the frames start from, with none of its pictures left out,
  // so that a frame that takes the cover away draws little more than the cover. True without a window.
  static bool IsReadyToUncover();
  // For the window, as it draws each frame.
  static void SetReadyToUncover(bool isReady);
  // Whether what lies beneath a quad that covers the whole screen is going, as the scene that a switch's
  // curtain closes on: the window then keeps no copy of it for the frames after the cover.
  static bool IsGoingBeneathCover();
  static void SetGoingBeneathCover(bool isGoing);

  // Leaves the window's frame undrawn, so that it shows the one before for a refresh longer, if that one was
  // hidden whole beneath a quad that covers the screen: for a frame whose work lies beneath a cover, as a
  // level's build behind the closed curtain, which would otherwise draw the cover on top of that work. It
  // holds for the frame in which it is asked.
  static void HoldFrame();
  static bool IsFrameHeld();
};

}  // namespace engine
