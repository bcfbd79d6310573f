/*
 * Works over node trees: it reports on component look-ups, sets layers, measures bounds, orders
 * children and finds them by name. The layer and name helpers recurse through the child lists,
 * while the bounds helpers grow one box from the components they gather. GetComponent and
 * GetComponentInChildren in the header pass their results to CheckComponents, which only logs.
 */
#include "core/extensions/JoxSceneObjectExtensions.h"

#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace quimbrell {
namespace {

using engine::Bounds;
using engine::Node;
using engine::Ref;
using engine::Vec3;

void EncloseBox(Bounds& bounds, const engine::Collider& collider, Vec3 halfSize) {
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of corner choose the signs of x, y and z, so 0 to 7 reach all eight
    // corners; 5 gives (1, -1, 1).
    const Vec3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
    const Vec3 point = collider.node->ToWorld(collider.center + halfSize * side);
    bounds.Enclose({point, point});
  }
}

}  // namespace

void detail::CheckComponents(const Node& node, engine::TypeId type, int safety, bool isFound,
                             std::size_t countOnNode) {
  // Logged on every call, even with NoChecks.
  engine::Log::Warning("Safe GetComponent being used. Slowness may ensue");
  if ((safety & NoNullExpected) && !isFound) {
    engine::Log::Error(fmt::format("No Component of type {} on {}", type->fullName, node.name));
  }
  if ((safety & SingleResultExpected) && countOnNode > 1) {
    engine::Log::Error(fmt::format("More than one component of type {} on {}", type->fullName, node.name));
  }
}

void SetLayerRecursively(Node& node, int layer) {
  node.layer = layer;
  for (const auto& child : node.ChildList()) SetLayerRecursively(*child, layer);
}

Bounds GetMaxBoundsByCollider(const Node& node) {
  // Starts as a point, so a node without colliders gets a box of no size at its position.
  Bounds bounds{node.Position(), node.Position()};
  for (const auto& box : node.GetAllInChildren<engine::BoxCollider>())
    EncloseBox(bounds, *box, box->size / 2.f);
  // A sphere is measured by the cube around it, so when rotated its box can come out larger than
  // the sphere.
  for (const auto& sphere : node.GetAllInChildren<engine::SphereCollider>()) {
    EncloseBox(bounds, *sphere, Vec3(sphere->radius));
  }
  return bounds;
}

Bounds GetMaxBoundsByRenderer(const Node& node) {
  Bounds bounds{node.Position(), node.Position()};
  for (const auto& sprite : node.GetAllInChildren<engine::SpriteRenderer>())
    bounds.Enclose(sprite->WorldBounds());
  return bounds;
}

void SortChildren(Node& node) {
  SortChildren(node, [](const Node& a, const Node& b) { return a.Position().z < b.Position().z; });
}

void SortChildren(Node& node, const NodeOrder& comesBefore) {
  // Sorted as a separate list, since moving siblings changes the node's own order. Sending each
  // child to the end in turn leaves them in sorted order. The sort is not stable, so children that
  // compare equal may swap places.
  std::vector<Ref<Node>> children = node.Children();
  std::ranges::sort(children, comesBefore, [](Ref<Node> child) -> const Node& { return *child; });
  for (const Ref<Node>& child : children) child->SetAsLastSibling();
}

Ref<Node> FindDeepChild(const Node& parent, std::string_view name) {
  if (const Ref<Node> child = parent.Find(name)) return child;
  for (const auto& child : parent.ChildList()) {
    // The first branch with a match ends the search, even if a later branch holds one nearer the
    // top.
    if (const Ref<Node> found = FindDeepChild(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace quimbrell
