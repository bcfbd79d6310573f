#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Node.h"

namespace Match3 {

// On the board's collider: tells taps, double taps and swipes apart.
class SwapDetector : public engine::Component, public engine::PressHandler {
 public:
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerHeld(const engine::PointerEvent& event) override;

 private:
  static constexpr double doubleClickTime = 0.5;
  static constexpr float dragTerminationTime = 0.05f;

  engine::Vec2 initialDragPosition{0};
  double clickTime = -doubleClickTime;
  float dragTime = 0;
  bool dragTerminated = false;  // this drag has made its swap
};

}  // namespace Match3
