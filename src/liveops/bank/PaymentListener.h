#pragma once

#include "engine/injection/Inject.h"
#include "engine/scene/Component.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace quimbrell {

class PopupManager;

// Tells the player how a purchase ended.
class PaymentListener : public engine::Component {
 private:
  void OnStart() override;

  engine::Inject<PopupManager> popupManager;
  engine::Inject<engine::SignalBus> signalBus;
};

}  // namespace quimbrell
