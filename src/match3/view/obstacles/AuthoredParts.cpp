/*
 * Record walks the tree below the root, parents before children, and stores each node's place; the
 * root itself is left out. Restore writes it all back and skips nodes that are gone.
 */
#include "match3/view/obstacles/AuthoredParts.h"

namespace Match3 {

void AuthoredParts::Record(const engine::Node& root) {
  for (const auto& child : root.Children()) {
    const auto renderer = child->Get<engine::Renderer>();
    parts.push_back({child, child->Parent(), child->localPosition, child->localScale, renderer,
                     renderer ? renderer->sorting.order : 0});
    Record(*child);
  }
}

void AuthoredParts::Restore() const {
  for (const Part& part : parts) {
    if (!part.node) continue;
    // The parent comes first, since position and scale are relative to it.
    if (part.node->Parent() != part.parent) part.node->SetParent(part.parent);
    part.node->localPosition = part.position;
    part.node->localScale = part.scale;
    if (part.renderer) part.renderer->sorting.order = part.order;
  }
}

}  // namespace Match3
