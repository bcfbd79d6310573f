#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace Match3 {

// The button that skips the fireworks at the end of a won level.
class SkipEndingCanvasComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void AnimateShow();
  void AnimateHide(engine::Action<> onHidden);
  void OnButtonClick();

 private:
  void OnAwake() override;

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Button> skipButton;
};

}  // namespace Match3
