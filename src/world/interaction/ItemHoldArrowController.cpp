/*
 * Fades the arrow's parts in through one sequence and reports the end through a promise.
 */
#include "world/interaction/ItemHoldArrowController.h"

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tweens.h"

namespace quimbrell {

ENGINE_COMPONENT(ItemHoldArrowController);

void ItemHoldArrowController::Fields(engine::Archive& a) { a("partList", partList); }

engine::Promise ItemHoldArrowController::StartAnimation() {
  engine::Promise filled;
  const engine::Sequence fill(this);
  for (const auto& part : partList) {
    if (part) fill.Append(engine::tween::Fade(part, 1, PartSeconds));
  }
  // Four parts take 0.6 seconds; with no parts the sequence holds just this callback.
  fill.AppendCallback([filled] { filled.Resolve(); });
  return filled;
}

void ItemHoldArrowController::EndAnimation() {
  // The sequence belongs to this component and the fades to their images, so both are killed
  // before the node goes.
  engine::tween::Kill(this);
  for (const auto& part : partList) {
    if (part) engine::tween::Kill(part);
  }
  node->Destroy();
}

}  // namespace quimbrell
