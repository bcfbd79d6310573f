#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace engine {
class Collider;
class Node;
}  // namespace engine

namespace quimbrell {

class ItemVisualBase;
class MapItemVisualController;
class MapLocatorGroupComponent;

// What the three look controllers of an item share.
namespace looks {

inline constexpr char PressSound[] = "9";

// Whether the item's record asks for animation; an item without a record does not animate.
bool IsAnimatable(const engine::Ref<MapItemVisualController>& main);
// The locator group of each visual that has one on an active node, in visual order.
std::vector<engine::Ref<MapLocatorGroupComponent>> LocatorsOf(
    const std::vector<engine::Ref<ItemVisualBase>>& visuals);
// The box around a collider, in the world.
engine::Bounds WorldBoundsOf(const engine::Collider& collider);
// Active itself and in every ancestor; unlike Node::IsActive, also true in a template that is being prepared.
bool IsActiveInHierarchy(const engine::Node& node);
// Bounces each visual.
void Bounce(const std::vector<engine::Ref<ItemVisualBase>>& visuals);

}  // namespace looks
}  // namespace quimbrell
