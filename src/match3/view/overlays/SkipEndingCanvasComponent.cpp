/*
 * Fades the skip button in and out and hands a click on to the StateManager. A click does not hide
 * the button; that takes a call to AnimateHide.
 */
#include "match3/view/overlays/SkipEndingCanvasComponent.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Tweens.h"
#include "match3/rules/state/StateManager.h"

namespace Match3 {

ENGINE_COMPONENT(SkipEndingCanvasComponent);

void SkipEndingCanvasComponent::Fields(engine::Archive& a) {
  a("canvasGroup", canvasGroup);
  a("skipButton", skipButton);
}

void SkipEndingCanvasComponent::OnAwake() {
  skipButton->onClick.Subscribe(this, &SkipEndingCanvasComponent::OnButtonClick);
}

void SkipEndingCanvasComponent::AnimateShow() {
  // Set outright, so the fade starts from nothing whatever an earlier one left.
  canvasGroup->alpha = 0;
  engine::tween::Fade(canvasGroup, 1, 0.75f);
}

void SkipEndingCanvasComponent::AnimateHide(engine::Action<> onHidden) {
  // Starts from full for the same reason; onHidden runs once the fade ends.
  canvasGroup->alpha = 1;
  engine::tween::Fade(canvasGroup, 0, 0.25f).OnComplete(this, std::move(onHidden));
}

void SkipEndingCanvasComponent::OnButtonClick() { StateManager::Instance->SkipEnding(); }

}  // namespace Match3
