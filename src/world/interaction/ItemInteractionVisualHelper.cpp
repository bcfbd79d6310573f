/*
 * Squashes and lifts a pressed item's object, then lets it settle, as one tween sequence that runs
 * between the visual's OnAnimationPrepare and OnAnimationComplete.
 */
#include "world/interaction/ItemInteractionVisualHelper.h"

#include "engine/animation/Tween.h"
#include "world/items/ItemVisualBase.h"

namespace quimbrell {
namespace {

constexpr float squash = 0.98f;
constexpr float lift = 0.08f;
constexpr float halfBounce = 0.1f;

}  // namespace

void ItemInteractionVisualHelper::OnPress(engine::Ref<ItemVisualBase> visual) {
  if (!visual || visual->OnAnimationPrepare()) return;
  const engine::Ref<engine::Node> bounced = visual->InteractionSceneObject()
                                                ? visual->InteractionSceneObject()
                                                : engine::Ref<engine::Node>(visual->node);
  // The height comes from the prepared position, not the node's present one, so a bounce that
  // starts in mid-air still ends at the rest height instead of climbing with each press.
  const float height = visual->OriginalPosition().y;
  const engine::Vec3 scale = bounced->localScale;
  const engine::Sequence bounce(bounced);
  bounce
      .Append(
          engine::tween::Scale(bounced, engine::Vec3(scale.x, squash, scale.z), halfBounce, engine::AxisY))
      .Join(engine::tween::Move(bounced, engine::Vec3(0, height + lift, 0), halfBounce, engine::AxisY))
      .Append(engine::tween::Scale(bounced, engine::Vec3(scale.x, 1, scale.z), halfBounce, engine::AxisY))
      .Join(engine::tween::Move(bounced, engine::Vec3(0, height, 0), halfBounce, engine::AxisY))
      .AppendCallback([visual] {
        // Runs after both halves of the bounce, so the visual is tested again before the call.
        if (visual) visual->OnAnimationComplete();
      });
}

}  // namespace quimbrell
