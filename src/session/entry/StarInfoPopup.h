#pragma once

#include "core/popups/BasePopup.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace quimbrell {

// Explains what stars are for. A tap anywhere closes it.
class StarInfoPopup : public BasePopup, public engine::PressHandler {
 public:
  void OnPointerClick(const engine::PointerEvent&) override { Close(); }
  void OnClose() override;

 private:
  void OnStart() override;

  engine::Inject<engine::SignalBus> signalBus;
};

}  // namespace quimbrell
