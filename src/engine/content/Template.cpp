/*
 * Makes live copies of templates and of nodes. NodeBuilder builds the tree held, and Released then
 * lets it go, which wakes it, so whatever must be settled before waking has to happen between
 * these two steps.
 */
#include "engine/content/Template.h"

#include "engine/content/NodeBuilder.h"
#include "engine/scene/Lifecycle.h"

namespace engine {
namespace {

Ref<Node> Released(Node& node) {
  // Taken before the release, since waking runs component code that may destroy the node.
  const Ref<Node> released = &node;
  Lifecycle::Release(node);
  return released;
}

Node& Build(const std::shared_ptr<Template>& original, Ref<Node> parent) {
  if (!original) ThrowEmptyRef(TypeOf<Template>());
  return NodeBuilder::Build(*original, parent.Get());
}

}  // namespace

ENGINE_ASSET(Template);
ENGINE_ASSET(SceneTemplate);

void Template::Fields(Archive& a) { a("root", root); }

bool Template::TakeJsonTree(Json& tree) {
  // False leaves the tree as it was; true means that its root has been moved out.
  if (!tree.is_object() || tree.size() != 1 || !tree.contains("root")) return false;
  root = std::move(tree["root"]);
  return true;
}

bool Template::Has(std::string_view component) const {
  return root.contains("components") && std::ranges::count(root["components"], Json(component)) > 0;
}

Ref<Node> Instantiate(const std::shared_ptr<Template>& original, Ref<Node> parent) {
  return Released(Build(original, parent));
}

Ref<Node> Instantiate(std::string_view templateName, Ref<Node> parent) {
  const auto original = Assets::Find<Template>(templateName);
  if (!original) throw Error("There is no template {}", templateName);
  return Instantiate(original, parent);
}

Ref<Node> InstantiateInactive(const std::shared_ptr<Template>& original, Ref<Node> parent) {
  Node& node = Build(original, parent);
  // Done before the release, so that the copy is not woken.
  node.SetActive(false);
  return Released(node);
}

Ref<Node> Instantiate(Ref<Node> original, Ref<Node> parent) {
  return Released(NodeBuilder::Copy(*original, parent.Get()));
}

}  // namespace engine
