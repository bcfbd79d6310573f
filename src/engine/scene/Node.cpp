/*
 * Keeps a scene's objects as a tree in which a node owns its children and a scene owns its roots.
 * A move goes through Detach and MoveTo, which keep the owning list, the parent pointer, the scene
 * and the drawn counts in step; SetParent calls components back only after that. Poses are stored
 * relative to the parent, and world values are worked out by recursion up the parents. A callback
 * may change the tree, so code that follows one reads its state afresh.
 */
#include "engine/scene/Node.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

// Nodes and components draw on the same count, so a node and a component never share an id; the
// first is 1.
int NextInstanceId() {
  static int last = 0;
  return ++last;
}

// An axis that a zero scale has flattened cannot be undone, and reads as 0.
Vec3 Divide(Vec3 value, Vec3 by) {
  for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] == 0 ? 0 : value[axis] / by[axis];
  return value;
}

// Registration runs while the statics of other files are initialised, in no fixed order between
// files, so the map is made on first use. Its keys are views: a registered name's text must
// outlive them.
auto& Factories() {
  static std::unordered_map<std::string_view, ComponentRegistry::Factory> factories;
  return factories;
}

}  // namespace

Node::Node(std::string name) : Object(Outright{}), name(std::move(name)), instanceId(NextInstanceId()) {}

Node& Node::CreateHeld(std::string name, Node* parent, Scene* scene) {
  std::unique_ptr<Node> node(new Node(std::move(name)));
  // Parent and scene are set before Siblings is asked, as it picks the owning list from them.
  node->parent = parent;
  node->scene = parent ? parent->scene : scene ? scene : &Scenes::Active();
  Node& created = *node->Siblings().emplace_back(std::move(node));
  if (parent) parent->NotifyChildrenChanged();
  return created;
}

Ref<Node> Node::Create(std::string name, Ref<Node> parent) {
  Node& node = CreateHeld(std::move(name), parent.Get());
  Lifecycle::Release(node);
  return &node;
}

void Node::Destroy() {
  // Only the first call queues the node; later ones find the flag set.
  if (!std::exchange(isDestroyPending, true)) Lifecycle::DestroyLater(*this);
}

void Node::DestroyNow() {
  if (!isDestroyed) Lifecycle::DestroyNow(std::array{this});
}

void Node::KeepAcrossScenes() {
  SetParent(nullptr, KeepWorldPose);
  // SetParent does nothing for a node that is already a root, so the change of scene is made here
  // in either case, unless a callback has destroyed the node.
  if (!isDestroyed) MoveTo(nullptr, Scenes::Persistent());
}

Ref<Container> Node::GetContainer() const { return scene->GetContainer(); }

void Node::SetActive(bool active) {
  if (std::exchange(isActiveSelf, active) == active) return;
  Lifecycle::Refresh(*this);
  // Read after Refresh, whose callbacks may have given the node another parent.
  if (parent) parent->NotifyChildrenChanged();
}

void Node::SetParent(Ref<Node> newParent, Keep keep) {
  if (isDestroyed || newParent.Get() == parent) return;
  // A node inside itself would close a loop, and walks up the parents would never end.
  if (newParent && newParent->IsWithin(*this)) throw Error("\"{}\" cannot be put inside itself", Path());

  // The world pose is measured while the old parent is still in place, then restated in the new
  // parent's terms: a world scale of 6 becomes a local 3 under a parent of scale 2.
  if (keep == KeepWorldPose) {
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    localScale = newParent ? Divide(WorldScale(), newParent->WorldScale()) : WorldScale();
    localPosition = newParent ? newParent->ToLocal(position) : position;
    localEuler = ToEuler(newParent ? glm::inverse(newParent->Rotation()) * rotation : rotation);
  }
  Node* oldParent = parent;
  MoveTo(newParent.Get(), newParent ? *newParent->scene : *scene);
  NotifyParentChanged(keep == KeepWorldPose);
  if (oldParent) oldParent->NotifyChildrenChanged();
  if (parent) parent->NotifyChildrenChanged();
  // Whether the node is active now depends on its new ancestors.
  Lifecycle::Refresh(*this);
}

void Node::MoveTo(Node* newParent, Scene& newScene) {
  std::unique_ptr<Node> self = Detach();
  parent = newParent;
  const auto joinScene = [&](auto& recurse, Node& node) -> void {
    // A subtree lies in one scene, so a move within the scene stops at this first check.
    if (std::exchange(node.scene, &newScene) == &newScene) return;
    for (const auto& child : node.children) recurse(recurse, *child);
  };
  joinScene(joinScene, *this);
  // For a root, Siblings reads the scene, which must be the new one by now.
  Siblings().push_back(std::move(self));
  if (parent) parent->CountDrawn(drawnWithin);
}

std::vector<std::unique_ptr<Node>>& Node::Siblings() const {
  return parent ? parent->children : scene->roots;
}

// Hands over ownership, or null when the list does not hold the node. The parent is cleared last,
// because both Siblings and the count taken from the former ancestors depend on it.
std::unique_ptr<Node> Node::Detach() {
  const auto slot = std::ranges::find(Siblings(), this, &std::unique_ptr<Node>::get);
  if (slot == Siblings().end()) return nullptr;
  std::unique_ptr<Node> self = std::move(*slot);
  Siblings().erase(slot);
  if (parent) parent->CountDrawn(-drawnWithin);
  parent = nullptr;
  return self;
}

void Node::CountDrawn(int change) {
  for (Node* node = this; node; node = node->parent) node->drawnWithin += change;
}

void Node::NotifyChildrenChanged() {
  // By index, with the size read again each turn: a callback may add components and so move the
  // vector's storage.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Lifecycle::Call(*components[i], &Component::OnChildrenChanged, "OnChildrenChanged");
  }
}

void Node::NotifyParentChanged(bool keptWorldPose) {
  for (std::size_t i = 0; i < components.size(); ++i)
    Lifecycle::Call(*components[i], &Component::OnParentChanged, "OnParentChanged", keptWorldPose);
  // Descendants hear false whatever the moved node heard, since their own local poses were not
  // rewritten.
  for (std::size_t i = 0; i < children.size(); ++i) children[i]->NotifyParentChanged(false);
}

Ref<Node> Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) throw Error("\"{}\" has no child {}", Path(), index);
  return children[index].get();
}

std::vector<Ref<Node>> Node::Children() const {
  std::vector<Ref<Node>> all;
  all.reserve(children.size());
  for (const auto& child : children) all.emplace_back(child.get());
  return all;
}

int Node::SiblingIndex() const {
  return static_cast<int>(std::ranges::find(Siblings(), this, &std::unique_ptr<Node>::get) -
                          Siblings().begin());
}

void Node::SetSiblingIndex(int index) {
  if (isDestroyed) return;
  auto& siblings = Siblings();
  const auto from = siblings.begin() + SiblingIndex();
  const auto to = siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  // The nodes between shift by one and keep their order: in A B C D, moving A to 2 gives B C A D,
  // and moving D to 1 gives A D B C.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  if (parent) parent->NotifyChildrenChanged();
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

std::string Node::Path() const { return parent ? parent->Path() + "/" + name : name; }

Ref<Node> Node::Find(std::string_view path) const {
  const auto slash = path.find('/');
  for (const auto& child : children) {
    if (child->name != path.substr(0, slash)) continue;
    if (slash == path.npos) return child.get();
    // Siblings may share a name, so a failure under one goes on to the next.
    if (const Ref<Node> found = child->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

// The queue grows as it is walked, level by level, so the nearest start is found first. This
// node's own name is not matched.
Ref<Node> Node::FindDeep(std::string_view path) const {
  std::vector<const Node*> queue = {this};
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (const Ref<Node> found = queue[i]->Find(path)) return found;
    for (const auto& child : queue[i]->children) queue.push_back(child.get());
  }
  return nullptr;
}

Vec3 Node::Position() const { return parent ? parent->ToWorld(localPosition) : localPosition; }

void Node::SetPosition(Vec3 position) { localPosition = parent ? parent->ToLocal(position) : position; }

Quat Node::Rotation() const {
  return parent ? parent->Rotation() * FromEuler(localEuler) : FromEuler(localEuler);
}

void Node::SetRotation(const Quat& rotation) {
  localEuler = ToEuler(parent ? glm::inverse(parent->Rotation()) * rotation : rotation);
}

Vec3 Node::WorldScale() const { return parent ? parent->WorldScale() * localScale : localScale; }

Mat4 Node::LocalMatrix() const {
  Mat4 matrix = localEuler == Vec3(0) ? Mat4(1) : glm::mat4_cast(FromEuler(localEuler));
  // glm::scale multiplies on the right, so a point is scaled before it is turned, as in ToWorld.
  matrix = glm::scale(matrix, localScale);
  matrix[3] = Vec4(localPosition, 1);
  return matrix;
}

Mat4 Node::WorldMatrix() const { return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix(); }

// Scales, turns and shifts, then passes the result to the parent: with scale 2 and position 5, a
// root takes 1 to 7.
Vec3 Node::ToWorld(Vec3 localPoint) const {
  Vec3 point = localPoint * localScale;
  if (localEuler != Vec3(0)) point = FromEuler(localEuler) * point;
  return parent ? parent->ToWorld(point + localPosition) : point + localPosition;
}

// Undoes ToWorld from the root inwards, with the steps reversed: 7 - 5 = 2, then 2 / 2 = 1.
Vec3 Node::ToLocal(Vec3 worldPoint) const {
  Vec3 point = (parent ? parent->ToLocal(worldPoint) : worldPoint) - localPosition;
  if (localEuler != Vec3(0)) point = glm::inverse(FromEuler(localEuler)) * point;
  return Divide(point, localScale);
}

Ref<Component> Node::Add(std::string_view registeredName) {
  const ComponentRegistry::Factory factory = ComponentRegistry::Find(registeredName);
  if (!factory)
    throw Error("There is no component {}: is its ENGINE_COMPONENT line missing?", registeredName);
  return factory(*this);
}

void Node::Attach(std::unique_ptr<Component> component, TypeId type, detail::Dependencies dependencies) {
  Component& added = *components.emplace_back(std::move(component));
  if (added.isDrawn) {
    ++drawnHere;
    CountDrawn(1);
  }
  // Set before OnCreate, so that the callback can already reach its node.
  added.node = this;
  added.componentType = type;
  added.instanceId = NextInstanceId();
  added.dependencies = std::move(dependencies);
  added.OnCreate();

  // While this node or an ancestor is held, injection and waking are left to Lifecycle::Release.
  for (const Node* node = this; node; node = node->parent) {
    if (node->isHeld) return;
  }
  Lifecycle::Inject(added);
  Lifecycle::Refresh(added);
}

void Node::Fields(Archive& a) {
  a("name", name);
  a("active", isActiveSelf);
  a("position", localPosition);
  a("rotation", localEuler.z);
  // Shares its z with "rotation" and comes after it, so where both are read this one stays.
  a("euler", localEuler);
  a("scale", localScale);
  a("layer", layer);
  a("tag", tag);
}

bool ComponentRegistry::Register(std::string_view name, Factory factory) {
  // emplace leaves an existing entry alone and reports it in second.
  if (Factories().emplace(name, factory).second) return true;
  fmt::print(stderr, "Two components are registered as {}\n", name);
  std::abort();
}

ComponentRegistry::Factory ComponentRegistry::Find(std::string_view name) {
  const auto found = Factories().find(name);
  return found == Factories().end() ? nullptr : found->second;
}

}  // namespace engine
