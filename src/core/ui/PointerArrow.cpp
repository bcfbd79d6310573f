/*
 * Creates an arrow under its target's node and loops its image between two heights. Create works
 * out both heights, and OnStart then starts the tween, so targetY must be set by that time.
 */
#include "core/ui/PointerArrow.h"

#include "core/extensions/JoxTransformExtensions.h"
#include "engine/content/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"

namespace quimbrell {
namespace {

constexpr char templatePath[] = "Prefabs/MainUI/PointerArrow/PointerArrow";
constexpr float duration = 0.5f;
constexpr float buffDistance = 50;

}  // namespace

ENGINE_COMPONENT(PointerArrow);

engine::Ref<PointerArrow> PointerArrow::Create(engine::Ref<engine::RectTransform> target, Direction direction,
                                               int distance) {
  const auto arrow = engine::Instantiate<PointerArrow>(templatePath, target->node);
  // The edges below are measured from the target's pivot.
  arrow->node->localPosition = engine::Vec3(0);

  // An arrow that points down stands above the target, and any other below it.
  const bool isAbove = direction == Direction::Down;
  const float away = isAbove ? 1 : -1;
  const float edge = isAbove ? target->LocalRect().max.y : target->LocalRect().min.y;
  // With a top edge at 40 and a distance of 25, the arrow starts at 90 and swings to 115. Below a
  // bottom edge at -40 it goes from -90 to -115.
  const float startingY = edge + away * buffDistance;
  arrow->targetY = startingY + away * static_cast<float>(distance);
  SetAnchoredPositionY(*arrow->image->rect, startingY);
  // Half a turn about x flips the image upside down.
  if (!isAbove) arrow->image->node->localEuler.x += 180;
  return arrow;
}

void PointerArrow::Fields(engine::Archive& a) { a("image", image); }

void PointerArrow::OnStart() {
  Tweener = engine::tween::AnchoredMove(image->rect, {0, targetY}, duration, engine::AxisY)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace quimbrell
