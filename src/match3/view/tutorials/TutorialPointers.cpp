/*
 * Places the tutorial's pointers over world positions and runs their animations. SetPosition
 * converts a world point into anchored coordinates for the pointer's own rect, while the showing
 * and hiding calls mostly work on the image. The swap hand needs both of its ends before
 * ShowSwapHand: SetPosition gives the start and SetSwapToPosition the end. Each Clear also sets
 * the rotation back to 0, so that one pointer can serve several steps.
 */
#include "match3/view/tutorials/TutorialPointers.h"

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"

namespace Match3 {
namespace {

constexpr float arrowFadeSeconds = 0.25f;

}  // namespace

namespace tween = engine::tween;

ENGINE_COMPONENT(TutorialArrowController);
ENGINE_COMPONENT(TutorialSwapHandController);
ENGINE_COMPONENT(TutorialDoubleClickHandController);

void TutorialPointer::Fields(engine::Archive& a) { a("image", image); }

engine::Vec2 TutorialPointer::AnchoredPositionOver(engine::Vec3 worldPosition) {
  const engine::Vec3 onCanvas = engine::Canvas::Of(*node)->FromCamera(*engine::Camera::Main(), worldPosition);
  const engine::Vec2 anchored = rect->AnchoredPosition();
  // Adds the distance still to go, in the parent's space, to the present anchored position, so the
  // anchors need not be known. With the node at local x 100, anchored x 20 and the target at local
  // x 160, the result is 20 + 60 = 80.
  return anchored + engine::Vec2(node->Parent()->ToLocal(onCanvas) - node->localPosition);
}

void TutorialPointer::SetPosition(engine::Vec3 worldPosition) {
  rect->SetAnchoredPosition(AnchoredPositionOver(worldPosition));
}

void TutorialArrowController::ShowArrow() {
  tween::Kill(image);
  tween::Fade(image, 1, arrowFadeSeconds);
  tween::Kill(image->node);
  // A repeated call starts the bob from the same place, not from wherever the last one had got to.
  image->rect->SetAnchoredPosition({0, 0});
  tween::AnchoredMove(image->rect, {0, -25}, 0.5f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TutorialArrowController::HideArrow() {
  tween::Kill(image);
  // Only the fade is replaced here; Clear is what ends the bob, and it hides the arrow at once.
  tween::Fade(image, 0, arrowFadeSeconds);
}

void TutorialArrowController::Clear() {
  SetRotation(0);
  tween::Kill(image);
  tween::Kill(image->node);
  image->color = engine::Color().WithAlpha(0);
}

void TutorialSwapHandController::Fields(engine::Archive& a) {
  TutorialPointer::Fields(a);
  a("animator", animator);
  a("easeType", easeType);
  a("tweenTime", tweenTime);
  a("waitTime", waitTime);
}

void TutorialSwapHandController::ShowSwapHand() {
  image->node->SetActive(true);
  // The target is read as the sequence is built, so a later SetSwapToPosition does not redirect a
  // running one. With the default times a loop lasts 0.5 + 0.25 = 0.75 seconds.
  sequence = engine::Sequence(node)
                 .Append(tween::AnchoredMove(rect, targetPosition, tweenTime).SetEase(easeType))
                 .AppendInterval(waitTime)
                 .SetLoops(-1);
  animator->Play("SwapAnimation");
}

void TutorialSwapHandController::HideSwapHand() {
  // The sequence loops without end, so it has to be killed here.
  sequence.Kill();
  image->node->SetActive(false);
}

void TutorialSwapHandController::Clear() {
  SetRotation(0);
  HideSwapHand();
}

void TutorialDoubleClickHandController::Fields(engine::Archive& a) {
  TutorialPointer::Fields(a);
  a("wave1", wave1);
  a("wave2", wave2);
  a("animator", animator);
}

void TutorialDoubleClickHandController::ShowDoubleClickHand() {
  SetVisible(true);
  animator->Play("DoubleClickAnimation");
}

void TutorialDoubleClickHandController::SetVisible(bool visible) {
  image->node->SetActive(visible);
  wave1->SetActive(visible);
  wave2->SetActive(visible);
}

void TutorialDoubleClickHandController::Clear() {
  SetRotation(0);
  HideDoubleClickHand();
}

}  // namespace Match3
