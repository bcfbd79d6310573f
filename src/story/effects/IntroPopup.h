#pragma once

#include <functional>

#include "core/popups/BasePopup.h"

namespace engine {
class SignalBus;
}

namespace quimbrell {

// An intro over the café with the HUD away: a line of text slides across for 4 s, then it closes itself.
// The completion runs when it is destroyed, however it closed.
class IntroPopup : public BasePopup {
 public:
  static constexpr char HudKey[] = "IntroPopup";
  static constexpr float SlideSeconds = 4;
  static constexpr float SlideEndX = 1143;  // in the canvas's world units

  void Fields(engine::Archive& a) override;
  void Init(std::function<void()> onComplete) { _onComplete = std::move(onComplete); }

  void PlayShowAnimation(engine::Action<> callback) override;
  void PlayHideAnimation(engine::Action<> callback) override;
  void OnEscapePressed() override {}
  void OnClose() override;

  engine::Ref<engine::Node> Text;

 private:
  void OnStart() override;
  void OnPopupDestroyed() override;

  engine::Inject<engine::SignalBus> signalBus;
  std::function<void()> _onComplete;
};

}  // namespace quimbrell
