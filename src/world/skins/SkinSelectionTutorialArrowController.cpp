/*
 * Fades an arrow in and out and swings it back and forth from its anchor. Showing and hiding both
 * stop the running tweens first, so the calls may follow each other at any moment.
 */
#include "world/skins/SkinSelectionTutorialArrowController.h"

#include <numbers>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Tweens.h"

namespace quimbrell {
namespace {

constexpr float FadeSeconds = 0.25f;
constexpr float SwingSeconds = 0.5f;
constexpr float Swing = 25;

}  // namespace

ENGINE_COMPONENT(SkinSelectionTutorialArrowController);

void SkinSelectionTutorialArrowController::Fields(engine::Archive& a) { a("image", image); }

void SkinSelectionTutorialArrowController::ShowArrow(int rotation) {
  if (!image) return;
  engine::tween::Kill(image);
  engine::tween::Fade(image, 1, FadeSeconds);
  const engine::Ref<engine::RectTransform> rect = image->node->Get<engine::RectTransform>();
  // The old swing must end before the arrow returns to its origin, or it would go on moving it.
  engine::tween::Kill(image->node);
  rect->SetAnchoredPosition({0, 0});
  engine::Vec2 offset(0, -Swing);
  // A rotation of 60 turns the arrow to -60 degrees and swings it by (-12.5, -25), as cos 60° is
  // 0.5. Zero keeps the present angle and swings by (0, -25).
  if (rotation != 0) {
    image->node->localEuler = {0, 0, -static_cast<float>(rotation)};
    offset = {-Swing * std::cos(static_cast<float>(rotation) * std::numbers::pi_v<float> / 180), -Swing};
  }
  engine::tween::AnchoredMove(rect, offset, SwingSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void SkinSelectionTutorialArrowController::HideArrow() {
  if (!image) return;
  engine::tween::Kill(image);
  // Stops the endless swing, so the arrow fades out where it stands.
  engine::tween::Kill(image->node);
  engine::tween::Fade(image, 0, FadeSeconds);
}

void SkinSelectionTutorialArrowController::Clear() { HideArrow(); }

}  // namespace quimbrell
