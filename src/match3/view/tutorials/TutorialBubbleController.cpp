#include "match3/view/tutorials/TutorialBubbleController.h"

#include "engine/Engine.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/Ui.h"

namespace Match3 {
namespace {

constexpr engine::Vec3 shrunk(0.5f, 0.4f, 1);
constexpr engine::Vec3 swollen(1.02f, 1.05f, 1);

}  // namespace

namespace tween = engine::tween;

ENGINE_COMPONENT(TutorialBubbleController);

void TutorialBubbleController::Fields(engine::Archive& a) {
  a("canvasGroup", canvasGroup);
  a("infoText", infoText);
  a("button", button);
  a("continueIcon", continueIcon);
}

void TutorialBubbleController::RegisterClick(engine::Owner owner, engine::Action<> action) {
  button->onClick.Clear();
  button->onClick.Subscribe(owner, std::move(action));
  canvasGroup->blocksTouches = true;
}

void TutorialBubbleController::SetText(std::string text) { infoText->SetText(std::move(text)); }

void TutorialBubbleController::FadeTo(float alpha) {
  tween::Kill(canvasGroup);
  tween::Fade(canvasGroup, alpha, 0.25f);
}

void TutorialBubbleController::ScaleUpBubble() {
  node->localScale = shrunk;
  engine::Sequence(node)
      .Append(tween::Scale(node, swollen, 0.25f))
      .Append(tween::Scale(node, {0.99f, 0.98f, 1}, 0.1f))
      .Append(tween::Scale(node, engine::Vec3(1), 0.1f));
}

void TutorialBubbleController::ScaleDownBubble() {
  tween::Kill(node);
  engine::Sequence(node).Append(tween::Scale(node, swollen, 0.1f)).Append(tween::Scale(node, shrunk, 0.15f));
}

void TutorialBubbleController::Clear() {
  continueIcon->SetActive(false);
  button->onClick.Clear();
  canvasGroup->blocksTouches = false;
  HideBubble();
  // A step that shrank it must not leave it so for the next.
  tween::Kill(node);
  node->localScale = engine::Vec3(1);
}

}  // namespace Match3
