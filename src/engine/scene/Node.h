#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Container;
class Scene;

namespace detail {

// The component as a T, or null. Whether a class is a T is asked of the type system once for each class and
// kept by a few bits of its address: a cast that fails walks the class's whole hierarchy, and searches of the
// scene ask it of nearly every component that they pass. An entry is the class's type with its lowest bit set
// for a T, one word that any thread may read or replace whole; kept for each thread, the entries of every
// class made half a megabyte that each new thread cleared.
template <class T>
T* AsComponent(Component* component) {
  if (!component) return nullptr;
  static_assert(alignof(std::type_info) > 1, "the lowest bit of a type's address holds the answer");
  static constinit std::array<std::atomic<std::uintptr_t>, 64> known{};
  const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*component));
  std::atomic<std::uintptr_t>& slot = known[(type >> 3) % known.size()];
  std::uintptr_t entry = slot.load(std::memory_order_relaxed);
  if ((entry & ~std::uintptr_t{1}) != type) {
    entry = type | std::uintptr_t{dynamic_cast<T*>(component) != nullptr};
    slot.store(entry, std::memory_order_relaxed);
  }
  return (entry & 1) != 0 ? dynamic_cast<T*>(component) : nullptr;
}

}  // namespace detail

// An object of a scene: a name, a pose, children in sibling order, and components.
class Node final : public Object {
 public:
  // Without a parent it joins the active scene.
  static Ref<Node> Create(std::string name, Ref<Node> parent = nullptr);

  // At the end of the frame, with its children.
  void Destroy();
  // Refs read as empty at once. The memory lasts to the end of the frame, so a caller's `this` stays valid.
  void DestroyNow();
  // Makes this a root that survives scene loads.
  void KeepAcrossScenes();

  int InstanceId() const { return instanceId; }
  Scene& GetScene() const { return *scene; }
  // What its components are injected from: the scene's container, else the project's, else empty.
  Ref<Container> GetContainer() const;

  // Activity. Enable and disable callbacks run inside SetActive.
  void SetActive(bool active);
  bool IsActiveSelf() const { return isActiveSelf; }
  bool IsActive() const { return isActive; }  // itself and every ancestor

  // Hierarchy.
  enum Keep { KeepLocalPose, KeepWorldPose };
  Ref<Node> Parent() const { return parent; }
  void SetParent(Ref<Node> newParent, Keep keep = KeepLocalPose);
  int ChildCount() const { return static_cast<int>(children.size()); }
  Ref<Node> Child(int index) const;
  std::vector<Ref<Node>> Children() const;  // a copy, safe to walk while the hierarchy changes
  int SiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
  bool IsWithin(const Node& ancestor) const;  // or is that node
  std::string Path() const;                   // "Root/Child/This"
  // A child by name, or a descendant by its path "Child/Grandchild".
  Ref<Node> Find(std::string_view path) const;
  // The same, starting at any depth: the nearest descendant at which the path begins.
  Ref<Node> FindDeep(std::string_view path) const;

  // World pose, worked out from the local poses on every call.
  Vec3 Position() const;
  void SetPosition(Vec3 position);
  Quat Rotation() const;
  void SetRotation(const Quat& rotation);
  Vec3 EulerAngles() const { return ToEuler(Rotation()); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
  Vec3 WorldScale() const;
  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 ToWorld(Vec3 localPoint) const;
  Vec3 ToLocal(Vec3 worldPoint) const;

  // Components. On an active node a new one is injected, woken and enabled inside Add.
  template <class T, class... Args>
  Ref<T> Add(Args&&... args) {
    detail::Dependencies dependencies;
    std::unique_ptr<T> component = dependencies.Construct<T>(std::forward<Args>(args)...);
    component->objectSize = sizeof(T);
    const Ref<T> added = component.get();
    Attach(std::move(component), TypeOf<T>(), std::move(dependencies));
    return added;
  }
  Ref<Component> Add(std::string_view registeredName);
  template <class T>
  Ref<T> GetOrAdd() {
    const Ref<T> found = Get<T>();
    return found ? found : Add<T>();
  }

  // T is a component class or an interface that components implement.
  template <class T>
  Ref<T> Get() const {
    for (const auto& component : components) {
      if (T* found = detail::AsComponent<T>(component.get())) return {found, component.get()};
    }
    return nullptr;
  }
  template <class T>
  std::vector<Ref<T>> GetAll() const {
    std::vector<Ref<T>> all;
    Collect(all, false, true);
    return all;
  }
  // This node first, then its descendants, depth first.
  template <class T>
  Ref<T> GetInChildren(bool includeInactive = false) const {
    Ref<T> found = Get<T>();
    for (auto child = children.begin(); !found && child != children.end(); ++child) {
      if (includeInactive || (*child)->isActiveSelf) found = (*child)->GetInChildren<T>(includeInactive);
    }
    return found;
  }
  template <class T>
  std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
    std::vector<Ref<T>> all;
    Collect(all, true, includeInactive);
    return all;
  }
  // This node first, then its ancestors.
  template <class T>
  Ref<T> GetInParent() const {
    const Ref<T> found = Get<T>();
    return found || !parent ? found : parent->GetInParent<T>();
  }

  // For passes that only read, such as drawing: no copies, and no changes to the hierarchy meanwhile.
  const std::vector<std::unique_ptr<Node>>& ChildList() const { return children; }
  const std::vector<std::unique_ptr<Component>>& ComponentList() const { return components; }
  // How many of its components are drawn (Component::IsDrawn), and how many of its own and its descendants',
  // so that drawing passes by what draws nothing without looking at its components.
  int DrawnComponentCount() const { return drawnHere; }
  int DrawnComponentCountWithin() const { return drawnWithin; }

  // name, active, position, rotation (about z), euler (all three angles), scale, layer and tag.
  void Fields(Archive& a);

  std::string name;
  std::string tag;
  int layer = 0;
  Vec3 localPosition{0};
  Vec3 localEuler{0};
  Vec3 localScale{1};

 private:
  friend class Container;
  friend class Lifecycle;
  friend class NodeBuilder;
  friend class Scenes;

  explicit Node(std::string name);
  // A new node that is neither injected nor active until Lifecycle::Release.
  static Node& CreateHeld(std::string name, Node* parent, Scene* scene = nullptr);

  void Attach(std::unique_ptr<Component> component, TypeId type, detail::Dependencies dependencies);
  void MoveTo(Node* newParent, Scene& newScene);
  std::vector<std::unique_ptr<Node>>& Siblings() const;
  std::unique_ptr<Node> Detach();
  void NotifyChildrenChanged();
  void NotifyParentChanged(bool keptWorldPose);
  // Adds to the count within this node and each of its ancestors.
  void CountDrawn(int change);

  template <class T>
  void Collect(std::vector<Ref<T>>& all, bool descend, bool includeInactive) const {
    for (const auto& component : components) {
      if (T* found = detail::AsComponent<T>(component.get())) all.emplace_back(found, component.get());
    }
    if (!descend) return;
    for (const auto& child : children) {
      if (includeInactive || child->isActiveSelf) child->Collect(all, true, includeInactive);
    }
  }

  // What drawing reads of every node comes first, beside the lists it walks.
  int drawnHere = 0;
  int drawnWithin = 0;
  bool isActiveSelf = true;
  bool isActive = false;
  bool isHeld = true;
  bool isDestroyPending = false;
  bool isDestroyed = false;
  std::vector<std::unique_ptr<Node>> children;
  std::vector<std::unique_ptr<Component>> components;
  Scene* scene = nullptr;
  Node* parent = nullptr;
  int instanceId;
};

// Resolves the Ref fields of a tree of nodes that is being built or copied.
class Links {
 public:
  using Accepts = bool (*)(const Node&);

  // The node that the field's authored value means, or null for none. Throws when it names nothing.
  virtual Object* Find(const Json& value, Accepts accepts, Reader& reader) = 0;
  // The node for a field that was not authored.
  virtual Node* FindDefault(std::string_view fieldName, Accepts accepts, bool allowSelf) { return nullptr; }
  // The entries that one word of a list stands for.
  virtual std::vector<Json> Expand(const Json& value, Reader& reader) { return {value}; }
  virtual Json Name(Object* object) { return {}; }

 protected:
  ~Links() = default;
};

template <class T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& ref, const Json& tree, Reader& reader) {
    if (reader.links) ref = From(reader.links->Find(tree, Accepts, reader));
  }
  static void ReadAbsent(Ref<T>& ref, std::string_view name, Reader& reader) {
    if (reader.links && !ref) ref = From(reader.links->FindDefault(name, Accepts, !std::same_as<T, Node>));
  }
  static Json Write(const Ref<T>& ref, Writer& writer) {
    return writer.links ? writer.links->Name(dynamic_cast<Object*>(ref.Get())) : Json();
  }

 private:
  static bool Accepts(const Node& node) { return std::same_as<T, Node> || node.Get<T>(); }
  static Ref<T> From(Object* object) {
    if (T* itself = dynamic_cast<T*>(object)) return {itself, object};
    Node* node = dynamic_cast<Node*>(object);
    return node ? node->Get<T>() : nullptr;
  }
};

template <class T>
struct Codec<std::vector<Ref<T>>> {
  static void Read(std::vector<Ref<T>>& refs, const Json& tree, Reader& reader) {
    if (!reader.links) return;
    refs.clear();
    reader.ForEachItem(tree, [&](const Json& word) {
      for (const Json& one : reader.links->Expand(word, reader))
        Codec<Ref<T>>::Read(refs.emplace_back(), one, reader);
    });
  }
  static Json Write(const std::vector<Ref<T>>& refs, Writer& writer) {
    Json tree = Json::array();
    for (const auto& ref : refs) tree.push_back(Codec<Ref<T>>::Write(ref, writer));
    return tree;
  }
};

// The components that content may name.
class ComponentRegistry {
 public:
  using Factory = Ref<Component> (*)(Node&);

  // Two classes of one name stop the program.
  static bool Register(std::string_view name, Factory factory);
  static Factory Find(std::string_view name);
};

}  // namespace engine

// In the .cpp of every component that a template names or that is copied with its node.
#define ENGINE_COMPONENT(Type)                                                       \
  [[maybe_unused]] static const bool ENGINE_JOIN(registeredComponent, __COUNTER__) = \
      ::engine::ComponentRegistry::Register(                                         \
          ::engine::TypeName<Type>(),                                                \
          [](::engine::Node& node) -> ::engine::Ref<::engine::Component> { return node.Add<Type>(); })
