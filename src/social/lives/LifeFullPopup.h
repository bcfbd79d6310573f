#pragma once

#include "core/popups/BasePopup.h"
#include "engine/input/PointerHandlers.h"

namespace quimbrell {

// Says that no more lives can be taken. A tap anywhere closes it.
class LifeFullPopup : public BasePopup, public engine::PressHandler {
 public:
  void OnPointerClick(const engine::PointerEvent&) override { Close(); }
};

}  // namespace quimbrell
