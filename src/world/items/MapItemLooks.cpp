/*
 * Helpers for the look controllers: they read the animation flag, gather locator groups, measure
 * colliders, test activity up the node tree and bounce a list of visuals. They keep no state, and
 * the ones that take a list skip its null entries.
 */
#include "world/items/MapItemLooks.h"

#include "engine/input/Collider.h"
#include "engine/scene/Node.h"
#include "world/interaction/ItemInteractionVisualHelper.h"
#include "world/items/ItemVisualBase.h"
#include "world/items/MapItemVisualController.h"
#include "world/locators/MapLocatorGroupComponent.h"

namespace quimbrell::looks {

bool IsAnimatable(const engine::Ref<MapItemVisualController>& main) { return main && main->IsAnimatable(); }

std::vector<engine::Ref<MapLocatorGroupComponent>> LocatorsOf(
    const std::vector<engine::Ref<ItemVisualBase>>& visuals) {
  std::vector<engine::Ref<MapLocatorGroupComponent>> groups;
  for (const auto& visual : visuals) {
    if (!visual) continue;
    const engine::Ref<MapLocatorGroupComponent> group = visual->LocatorGroup();
    if (group && group->node->IsActive()) groups.push_back(group);
  }
  return groups;
}

engine::Bounds WorldBoundsOf(const engine::Collider& collider) {
  // Stays zero for a collider that is neither box nor sphere, so its bounds shrink to a point at
  // its center.
  engine::Vec3 half(0);
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) half = box->size * 0.5f;
  if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider))
    half = engine::Vec3(sphere->radius);
  // The bounds start from a real corner, because starting from a zero box would draw the world's
  // origin into them.
  const engine::Vec3 first = collider.node->ToWorld(collider.center - half);
  engine::Bounds bounds{first, first};
  for (int corner = 1; corner < 8; ++corner) {
    // Each bit of corner picks the sign on one axis: 5 is binary 101, so it gives +x, -y, +z.
    // Corner 0, all minus, is the starting point above. All eight are needed because a rotated
    // node can turn any of them into an extreme.
    const engine::Vec3 offset((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                              (corner & 4) ? half.z : -half.z);
    const engine::Vec3 point = collider.node->ToWorld(collider.center + offset);
    bounds.Enclose({point, point});
  }
  return bounds;
}

bool IsActiveInHierarchy(const engine::Node& node) {
  for (const engine::Node* step = &node; step; step = step->Parent().Get()) {
    if (!step->IsActiveSelf()) return false;
  }
  return true;
}

void Bounce(const std::vector<engine::Ref<ItemVisualBase>>& visuals) {
  for (const auto& visual : visuals) {
    if (visual) ItemInteractionVisualHelper::OnPress(visual);
  }
}

}  // namespace quimbrell::looks
