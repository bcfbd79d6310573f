#include "engine/scene/Lifecycle.h"

#include "engine/injection/Container.h"
#include "engine/routines/FrameSlice.h"
#include "engine/scene/Scenes.h"

namespace engine {
namespace {

std::vector<Ref<Component>> starting;
std::vector<Ref<Component>> updating;
std::vector<Ref<Component>> lateUpdating;
std::vector<Ref<Node>> doomedNodes;
std::vector<Ref<Component>> doomedComponents;
std::vector<std::unique_ptr<Object>> graveyard;
// The trees that unloading scenes buried, freed a node at a time from the deepest last one up: at the end of
// the frame of its unload, freeing a level's 1,693 nodes and 3,336 components took 2.9 to 3.6 ms, and the
// café's 1,381 and 2,175 took 1.4 to 2.0 ms, beside a frame's drawing of 8 to 14 ms.
std::vector<std::unique_ptr<Node>> unloaded;
std::vector<std::unique_ptr<Object>> unloadedScenes;  // which their nodes point to, freed after them

// Frees of the unloaded trees while the frame has more than this left of its sixtieth of a second, for what
// comes after it; at least half a millisecond's worth a frame, so that a run of long frames still frees them
// in a few: eight nodes a frame would keep a level's 1,693, and the assets that the next scene's read ahead
// waits for, two hundred frames.
constexpr double frameBudget = 1 / 60.0;
constexpr double frameMargin = 0.001;
constexpr double leastSecondsAFrame = 0.0005;
// How many nodes are freed between two looks at the clock.
constexpr int nodesBetweenLooks = 8;

// The components that the calls to Refresh now on the stack have to visit, each call owning a tail of it.
std::vector<Component*> changed;

void Flatten(Node& node, std::vector<Node*>& nodes) {
  nodes.push_back(&node);
  for (const auto& child : node.ChildList()) Flatten(*child, nodes);
}

std::vector<Node*> Flatten(std::span<Node* const> roots) {
  std::vector<Node*> nodes;
  for (Node* root : roots) Flatten(*root, nodes);
  return nodes;
}

std::vector<Component*> ComponentsOf(std::span<Node* const> roots) {
  std::vector<Component*> components;
  for (const Node* node : Flatten(roots)) {
    for (const auto& component : node->ComponentList()) components.push_back(component.get());
  }
  return components;
}

}  // namespace

void Lifecycle::Report(Component& component, std::string_view callback) {
  Log::Exception(std::current_exception(), fmt::format("{}::{} of \"{}\"", component.componentType->name,
                                                       callback, component.node->Path()));
}

void Lifecycle::Release(Node& root) { Release(std::array{&root}); }

void Lifecycle::Release(std::span<Node* const> roots) {
  for (Component* component : ComponentsOf(roots)) Inject(*component);
  for (Node* root : roots) root->isHeld = false;
  Refresh(roots);
}

void Lifecycle::Inject(Component& component) {
  if (const Ref<Container> container = component.node->GetContainer())
    component.dependencies.Resolve(*container);
}

void Lifecycle::Refresh(Node& root) { Refresh(std::array{&root}); }

void Lifecycle::Refresh(std::span<Node* const> roots) {
  const std::size_t first = changed.size();
  for (Node* root : roots) UpdateActivity(*root);
  const std::size_t last = changed.size();
  for (std::size_t i = first; i < last; ++i) Wake(*changed[i]);
  for (std::size_t i = first; i < last; ++i) Refresh(*changed[i]);
  changed.resize(first);
}

void Lifecycle::UpdateActivity(Node& node) {
  const bool isActive =
      node.isActiveSelf && !node.isHeld && !node.isDestroyed && (!node.parent || node.parent->isActive);
  if (isActive == node.isActive) return;
  node.isActive = isActive;
  for (const auto& component : node.components) {
    if (!isActive) component->StopAllRoutines();
    changed.push_back(component.get());
  }
  for (const auto& child : node.children) UpdateActivity(*child);
}

void Lifecycle::Wake(Component& component) {
  if (component.isAwake || component.isDestroyed || !component.node->isActive) return;
  component.isAwake = true;
  Call(component, &Component::OnAwake, "OnAwake");
}

void Lifecycle::Refresh(Component& component) {
  Wake(component);
  const bool shouldRun = component.isEnabled && !component.isDestroyed && component.node->isActive;
  if (std::exchange(component.isRunning, shouldRun) == shouldRun) return;
  if (!shouldRun) return Call(component, &Component::OnDisable, "OnDisable");

  if (!component.isStarted) starting.emplace_back(&component);
  if (component.wantsUpdate && !std::exchange(component.isListedForUpdate, true))
    updating.emplace_back(&component);
  if (component.wantsLateUpdate && !std::exchange(component.isListedForLateUpdate, true)) {
    lateUpdating.emplace_back(&component);
  }
  Call(component, &Component::OnEnable, "OnEnable");
}

void Lifecycle::Start() {
  for (std::size_t i = 0; i < starting.size(); ++i) {
    Component* component = starting[i].Get();
    if (!component || !component->isRunning || std::exchange(component->isStarted, true)) continue;
    Call(*component, &Component::OnStart, "OnStart");
  }
  starting.clear();
}

void Lifecycle::Update() {
  RunList(updating, &Component::wantsUpdate, &Component::isListedForUpdate, &Component::OnUpdate, "OnUpdate");
}

void Lifecycle::LateUpdate() {
  RunList(lateUpdating, &Component::wantsLateUpdate, &Component::isListedForLateUpdate,
          &Component::OnLateUpdate, "OnLateUpdate");
}

void Lifecycle::RunList(std::vector<Ref<Component>>& list, bool Component::* wants,
                        bool Component::* isListed, void (Component::*callback)(), std::string_view name) {
  for (std::size_t i = 0, count = list.size(); i < count; ++i) {
    Component* component = list[i].Get();
    if (component && component->isRunning && component->isStarted) Call(*component, callback, name);
  }
  std::erase_if(list, [&](const Ref<Component>& entry) {
    Component* component = entry.Get();
    return !component || !(component->*isListed = component->isRunning && component->*wants);
  });
}

void Lifecycle::DestroyLater(Node& node) { doomedNodes.emplace_back(&node); }

void Lifecycle::DestroyLater(Component& component) { doomedComponents.emplace_back(&component); }

void Lifecycle::Finalize(Component& component) {
  if (std::exchange(component.isDestroyed, true)) return;
  Refresh(component);
  if (component.isAwake) Call(component, &Component::OnDestroy, "OnDestroy");
}

void Lifecycle::DestroyNow(std::span<Node* const> roots) {
  for (Node* node : Flatten(roots)) node->isDestroyed = true;
  Refresh(roots);
  for (Component* component : ComponentsOf(roots)) Finalize(*component);

  for (Component* component : ComponentsOf(roots)) End(*component);
  for (Node* node : Flatten(roots)) node->EndLifetime();
  for (Node* root : roots) {
    Node* parent = root->parent;
    Bury(root->Detach());
    if (parent && !parent->isDestroyed) parent->NotifyChildrenChanged();
  }
}

// Its memory lasts to the end of the frame, but what it owns ends now: its routines, subscriptions and
// tweens, those that it owns through Lifetime members too.
void Lifecycle::End(Component& component) {
  Lifetime::EndWithin(dynamic_cast<const void*>(&component), component.objectSize);
  component.routines.End();
  component.EndLifetime();
}

void Lifecycle::DestroyNow(Component& component) {
  Finalize(component);
  End(component);
  Node& node = *component.node;
  const auto slot = std::ranges::find(node.components, &component, &std::unique_ptr<Component>::get);
  if (component.isDrawn) {
    --node.drawnHere;
    node.CountDrawn(-1);
  }
  Bury(std::move(*slot));
  node.components.erase(slot);
}

void Lifecycle::Bury(std::unique_ptr<Object> object) {
  auto* node = dynamic_cast<Node*>(object.get());
  const auto* scene = node ? node->scene : dynamic_cast<const Scene*>(object.get());
  if (!scene || !scene->IsUnloading()) return graveyard.push_back(std::move(object));
  if (!node) return unloadedScenes.push_back(std::move(object));
  object.release();
  unloaded.emplace_back(node);
}

void Lifecycle::FinishFrame() {
  while (!doomedComponents.empty() || !doomedNodes.empty()) {
    for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
      if (component) DestroyNow(*component);
    }
    for (const Ref<Node>& node : std::exchange(doomedNodes, {})) {
      if (node) node->DestroyNow();
    }
  }
  for (auto& object : std::exchange(graveyard, {})) object.reset();
  FreeUnloadedWithinFrame();
}

bool Lifecycle::IsFreeingUnloaded() { return !unloaded.empty(); }

void Lifecycle::FreeUnloaded() {
  while (!unloaded.empty()) unloaded.pop_back();
  unloadedScenes.clear();
}

// The deepest last node goes, with its components, so that no piece is larger than a node. On the stepped
// clock, whose frames take no time unless they are timed, all go at once.
void Lifecycle::FreeUnloadedWithinFrame() {
  const double begun = FrameSlice::SecondsOfFrame();
  for (int freed = 0; !unloaded.empty(); ++freed) {
    if (freed % nodesBetweenLooks == 0 && freed > 0) {
      const double now = FrameSlice::SecondsOfFrame();
      if (now > frameBudget - frameMargin && now - begun > leastSecondsAFrame) return;
    }
    std::vector<std::unique_ptr<Node>>* siblings = &unloaded;
    while (!siblings->back()->children.empty()) siblings = &siblings->back()->children;
    siblings->pop_back();
  }
  unloadedScenes.clear();
}

}  // namespace engine
