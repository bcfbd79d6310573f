#pragma once

#include "core/popups/BasePopup.h"

namespace engine {
class SignalBus;
}  // namespace engine

namespace quimbrell {

class LoadingManager;
class TipManager;

// Starts the tip level that is on offer.
class TipLevelPopup : public BasePopup {
 public:
  void Fields(engine::Archive& a) override;
  void OnClose() override;

 private:
  void OnStart() override;
  void Play();

  engine::Inject<TipManager> tipManager;
  engine::Inject<LoadingManager> loadingManager;
  engine::Inject<engine::SignalBus> signalBus;

  engine::Ref<engine::Button> PlayButton;
  engine::Ref<engine::Button> CloseButton;
  bool _playClicked = false;
};

}  // namespace quimbrell
