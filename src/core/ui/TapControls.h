#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace quimbrell {

// A control that acts as soon as it is pressed, and has no pressed look.
template <class Control>
class ActsOnPress : public Control {
 public:
  void OnPointerDown(const engine::PointerEvent& event) override {
    if (this->Accepts(event)) this->Click();
  }
  void OnPointerClick(const engine::PointerEvent& event) override {}
};

class TapButton : public ActsOnPress<engine::Button> {};
class TapToggle : public ActsOnPress<engine::Toggle> {};

}  // namespace quimbrell
