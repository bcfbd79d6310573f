#pragma once

#include "engine/content/Asset.h"
#include "engine/scene/Node.h"

namespace engine {

// A tree of nodes to make copies of.
class Template : public Asset {
 public:
  void Fields(Archive& a) override;
  // Its root, from a tree that holds nothing else, as the packer writes it.
  bool TakeJsonTree(Json& tree) override;

  // Whether the root carries the component of that name.
  bool Has(std::string_view component) const;

  Json root;
};

// What a scene holds when it is loaded: the children of `root`.
class SceneTemplate : public Template {};

// The copy is injected, woken and enabled inside the call, and starts later. It keeps the original's name
// and local pose. Without a parent it joins the active scene. Throws when there is no such original.
Ref<Node> Instantiate(const std::shared_ptr<Template>& original, Ref<Node> parent = nullptr);
Ref<Node> Instantiate(std::string_view templateName, Ref<Node> parent = nullptr);
// A copy that is inactive, and so not yet awake, whatever the template says.
Ref<Node> InstantiateInactive(const std::shared_ptr<Template>& original, Ref<Node> parent = nullptr);
// Copies a live node's registered fields. References among the copied nodes lead to the copies.
Ref<Node> Instantiate(Ref<Node> original, Ref<Node> parent = nullptr);

// Gives the copy's component T, or throws.
template <class T, class Original>
Ref<T> Instantiate(const Original& original, Ref<Node> parent = nullptr) {
  Ref<T> component = Instantiate(original, parent)->template Get<T>();
  if (!component) ThrowEmptyRef(TypeOf<T>());
  return component;
}

}  // namespace engine
