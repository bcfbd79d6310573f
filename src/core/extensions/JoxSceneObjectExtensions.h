#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace quimbrell {

enum GetComponentSafety { NoChecks = 0, NoNullExpected = 1, SingleResultExpected = 2 };

namespace detail {
void CheckComponents(const engine::Node& node, engine::TypeId type, int safety, bool isFound,
                     std::size_t countOnNode);
}

// Look-ups that log what the safety flags do not expect, and answer all the same.
template <class T>
engine::Ref<T> GetComponent(const engine::Node& node, int safety) {
  const engine::Ref<T> found = node.Get<T>();
  detail::CheckComponents(node, engine::TypeOf<T>(), safety, bool(found), node.GetAll<T>().size());
  return found;
}

template <class T>
engine::Ref<T> GetComponentInChildren(const engine::Node& node, int safety) {
  const engine::Ref<T> found = node.GetInChildren<T>();
  detail::CheckComponents(node, engine::TypeOf<T>(), safety, bool(found), node.GetAll<T>().size());
  return found;
}

template <class T>
bool TryGetComponent(const engine::Node& node, engine::Ref<T>& result) {
  result = node.Get<T>();
  return bool(result);
}

void SetLayerRecursively(engine::Node& node, int layer);

// The box round the node's position and everything active on and below it.
engine::Bounds GetMaxBoundsByCollider(const engine::Node& node);
engine::Bounds GetMaxBoundsByRenderer(const engine::Node& node);

// By default from near to far.
using NodeOrder = std::function<bool(const engine::Node& first, const engine::Node& second)>;
void SortChildren(engine::Node& node);
void SortChildren(engine::Node& node, const NodeOrder& comesBefore);

// A child of that name, else the first found below the children, depth first.
engine::Ref<engine::Node> FindDeepChild(const engine::Node& parent, std::string_view name);

}  // namespace quimbrell
