/*
 * Moves a rect along one axis, empties a node and lists a node's ancestors.
 */
#include "core/extensions/JoxTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace quimbrell {

void SetAnchoredPositionX(engine::RectTransform& rect, float x) {
  rect.SetAnchoredPosition({x, rect.AnchoredPosition().y});
}

void SetAnchoredPositionY(engine::RectTransform& rect, float y) {
  rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

void RemoveChildren(NodeRef node) {
  for (const NodeRef& child : node->Children()) child->Destroy();
}

std::vector<NodeRef> GetHierarchyPathList(NodeRef node) {
  std::vector<NodeRef> path;
  // Inserting at the front puts the root first and the node itself last; a null node gives an
  // empty list.
  for (; node; node = node->Parent()) path.insert(path.begin(), node);
  return path;
}

}  // namespace quimbrell
