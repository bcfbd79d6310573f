/*
 * Numbers the sprites of the node's direct children by local height, from the child count for the
 * lowest down to 1 for the highest.
 */
#include "tools/world/SortByAxis.h"

#include "engine/render/SpriteRenderer.h"

namespace quimbrell {

ENGINE_COMPONENT(SortByAxis);

void SortByAxis::SortByLocalY() {
  std::vector<engine::Ref<engine::Node>> children = node->Children();
  std::ranges::stable_sort(children, {},
                           [](const engine::Ref<engine::Node>& child) { return child->localPosition.y; });
  int order = int(children.size());
  for (const auto& child : children) {
    // A child without a sprite still uses up its number.
    if (const auto sprite = child->Get<engine::SpriteRenderer>()) sprite->sorting.order = order;
    --order;
  }
}

}  // namespace quimbrell
