/*
 * Keeps the screen's size, the cover flags and the held frame in variables shared by the whole
 * process, and captures the scenes into a picture. The shutdown hook puts these variables back to
 * their defaults, so nothing carries over to a later run.
 */
#include "engine/render/Screen.h"

#include "engine/Loop.h"
#include "engine/base/Time.h"
#include "engine/render/ScenePainter.h"

namespace engine {
namespace {

constexpr Vec2 defaultSize(1280, 720);

Vec2 screenSize = defaultSize;
bool isReadyToUncover = true;
bool isGoingBeneathCover = false;
std::optional<int> heldFrame;

[[maybe_unused]] const bool hooked = [] {
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] {
    screenSize = defaultSize;
    isReadyToUncover = true;
    isGoingBeneathCover = false;
    heldFrame.reset();
  });
  return true;
}();

}  // namespace

Vec2 Screen::Size() { return screenSize; }

void Screen::Resize(int width, int height) {
  // At least one pixel each way, so Aspect never divides by zero: 800 by 0 becomes 800 by 1.
  const Vec2 size(std::max(width, 1), std::max(height, 1));
  // The new size is stored before the event fires, so listeners already read it.
  if (std::exchange(screenSize, size) != size) ViewChanged().Fire();
}

Event<>& Screen::ViewChanged() {
  static Event<> event;
  return event;
}

bool Screen::IsReadyToUncover() { return isReadyToUncover; }

void Screen::SetReadyToUncover(bool isReady) { isReadyToUncover = isReady; }

bool Screen::IsGoingBeneathCover() { return isGoingBeneathCover; }

void Screen::SetGoingBeneathCover(bool isGoing) { isGoingBeneathCover = isGoing; }

void Screen::HoldFrame() { heldFrame = Time::FrameCount(); }

// The hold lapses by itself once the frame count moves on, and an empty heldFrame equals no count.
bool Screen::IsFrameHeld() { return heldFrame == Time::FrameCount(); }

Picture Screen::Capture() {
  Loop::On(Phase::Layout).Fire();
  Device& device = Device::Current();
  device.BeginFrame(Size());
  SDL_SetRenderTarget(device.Native(), device.LayerTexture(Device::Layer::Capture));
  ScenePainter().Draw(device);
  Picture picture = device.ReadPixels();
  SDL_SetRenderTarget(device.Native(), nullptr);
  return picture;
}

}  // namespace engine
