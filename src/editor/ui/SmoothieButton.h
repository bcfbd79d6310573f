#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Match3Editor {

// One slot of the smoothie tool: a left click shows the next colour, a right click the one before, wrapping
// round; the slot writes its colour into the tool's drops at its place among its siblings.
class SmoothieButton : public engine::Component, public engine::PressHandler {
 public:
  void OnPointerClick(const engine::PointerEvent& event) override;
  void Show();
};

}  // namespace Match3Editor
