#pragma once

#include "engine/injection/Container.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

// Forgets what the device kept for the previous player when it changes to another account.
class PlayerChangeListener : public engine::Object,
                             public engine::IInitializable,
                             public engine::IDisposable {
 public:
  void Initialize() override;
  void Dispose() override;
  void OnPlayerChanged();

 private:
  engine::Inject<engine::SignalBus> signalBus;
};

}  // namespace quimbrell
