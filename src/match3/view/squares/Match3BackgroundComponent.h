#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace Match3 {

// Takes the taps that miss every square, and puts an armed hammer away.
class Match3BackgroundComponent : public engine::Component, public engine::PressHandler {
 private:
  void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace Match3
