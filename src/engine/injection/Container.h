#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/injection/Inject.h"
#include "engine/scene/Node.h"
#include "engine/signals/SignalBus.h"

namespace engine {

// A bound class that implements one of these hears from its container. Initialise and tick go in binding
// order, dispose in reverse.
struct IInitializable {
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};
struct ITickable {
  virtual ~ITickable() = default;
  virtual void Tick() = 0;
};
struct IDisposable {
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

namespace detail {

struct Instance {
  void* pointer = nullptr;
  Owner owner;                    // a component's or a given object's; otherwise the container's
  std::shared_ptr<void> storage;  // of a plain object that the container made
  Dependencies dependencies;      // likewise
  Ref<Node> node;                 // of a component that the container made
  Object* object = nullptr;       // a plain object that the container made, if it is an Object
  IInitializable* initializable = nullptr;
  ITickable* tickable = nullptr;
  IDisposable* disposable = nullptr;
};

struct Binding {
  enum class Scope { Eager, Lazy, Transient };
  struct Contract {
    TypeId type;
    void* (*cast)(void*);
  };

  TypeId type;
  std::function<Instance(Container&, const Binding&)> make;
  std::vector<Contract> contracts;  // the types it answers for
  Scope scope = Scope::Eager;
  std::string name;
  std::string templateName;
  TypeId onlyFor = nullptr;
  bool hasLifecycle = true;
  bool isInitialized = false;
  Instance instance;
};

template <class T>
Instance InstanceOf(T* object, Owner owner) {
  Instance instance{object, owner};
  if constexpr (std::derived_from<T, IInitializable>) instance.initializable = object;
  if constexpr (std::derived_from<T, ITickable>) instance.tickable = object;
  if constexpr (std::derived_from<T, IDisposable>) instance.disposable = object;
  return instance;
}

}  // namespace detail

// Refines a binding: container.Bind<AssetLoader>("collections").As<IAssetLoader>().Lazy().
template <class T>
class Binder {
 public:
  explicit Binder(detail::Binding& binding) : binding(binding) {}

  // Also answers requests for these bases.
  template <class... Bases>
  Binder& As() {
    (binding.contracts.push_back(
         {TypeOf<Bases>(), [](void* p) -> void* { return static_cast<Bases*>(static_cast<T*>(p)); }}),
     ...);
    return *this;
  }
  Binder& Named(std::string name) { return binding.name = std::move(name), *this; }
  // Only that class sees it, and prefers it to a binding for everyone.
  template <class Consumer>
  Binder& OnlyFor() {
    return binding.onlyFor = TypeOf<Consumer>(), *this;
  }
  // Made when first injected, not when the container is built.
  Binder& Lazy() { return binding.scope = detail::Binding::Scope::Lazy, *this; }
  // Made anew for each consumer.
  Binder& Transient() { return binding.scope = detail::Binding::Scope::Transient, *this; }
  // Gets no initialise, tick or dispose call.
  Binder& WithoutLifecycle() { return binding.hasLifecycle = false, *this; }
  // A component taken from a copy of that template, instead of put on an empty node.
  Binder& FromTemplate(std::string name) { return binding.templateName = std::move(name), *this; }

 private:
  detail::Binding& binding;
};

// Makes the long-lived objects and hands them to one another. A child sees its parent's bindings, and its
// own take precedence. Cycles are fine: objects are constructed first and injected afterwards.
class Container : public Object {
 public:
  // Components that it makes go under `host`, each on a node named after its class.
  Container(Ref<Node> host, Ref<Container> parent);
  ~Container() override;

  // The active scene's, else the project's, else empty.
  static Ref<Container> Current();

  // One instance, constructed with copies of the arguments.
  template <class T, class... Args>
  Binder<T> Bind(Args... args) {
    return Add<T>([args...](Container& container, const detail::Binding& binding) {
      if constexpr (std::derived_from<T, Component>) {
        const Ref<Node> node = container.MakeNode(binding);
        const Ref<T> component =
            binding.templateName.empty() ? node->Add<T>(args...) : node->GetInChildren<T>(true);
        detail::Instance instance = detail::InstanceOf(&*component, component);
        instance.node = node;
        return instance;
      } else {
        detail::Dependencies dependencies;
        const std::shared_ptr<T> object = dependencies.Construct<T>(args...);
        detail::Instance instance = detail::InstanceOf(object.get(), container.instances);
        instance.storage = object;
        instance.dependencies = std::move(dependencies);
        if constexpr (std::derived_from<T, Object>) instance.object = object.get();
        return instance;
      }
    });
  }

  // A setting or other value: container.BindValue(true).Named("EnableLoad").OnlyFor<LocalDataStorage>().
  template <class T>
  Binder<T> BindValue(T value) {
    return Bind<T>(std::move(value));
  }

  // An object that exists already, such as a component of the scene.
  template <class T>
  Binder<T> BindInstance(Ref<T> object) {
    return Add<T>(
        [object](Container&, const detail::Binding&) { return detail::InstanceOf(&*object, object); });
  }

  // A further way to reach the instance bound as T:
  // BindAlias<AdMob>().As<IAdProvider>().OnlyFor<AdService>().
  template <class T>
  Binder<T> BindAlias() {
    Binder<T> binder = Add<T>([](Container& container, const detail::Binding&) {
      const Ref<T> object = container.Resolve<T>();
      return detail::Instance{object.Get(), object};
    });
    bindings.back().contracts.clear();
    return binder.Lazy();
  }

  SignalBus& Signals() { return signals; }

  // Throws when there is no binding.
  template <class T>
  Ref<T> Resolve(std::string_view name = {}) {
    const detail::Resolved found = Require(TypeOf<T>(), name);
    return {static_cast<T*>(found.pointer), found.owner};
  }

  // An injected plain object that belongs to the caller.
  template <class T, class... Args>
  std::unique_ptr<T> Create(Args&&... args) {
    detail::Dependencies dependencies;
    auto object = dependencies.Construct<T>(std::forward<Args>(args)...);
    dependencies.Resolve(*this);
    return object;
  }

  // The required dependencies asked for so far that nothing answers, each as a sentence.
  const std::vector<std::string>& MissingBindings() const { return missing; }

 private:
  friend class Context;
  friend class detail::Dependency;

  template <class T>
  Binder<T> Add(std::function<detail::Instance(Container&, const detail::Binding&)> make) {
    return Binder<T>(bindings.emplace_back(TypeOf<T>(), std::move(make))).template As<T>();
  }

  void CreateEagerInstances();
  void Initialize();
  void Tick();
  void Dispose();
  // Ends what the plain objects that it made have on their way (routines, subscriptions, chains, tweens),
  // while they themselves last until the end of the frame.
  void EndTheirWork();

  Ref<Node> MakeNode(const detail::Binding& binding);
  std::vector<detail::Resolved> Lookup(TypeId type, std::string_view name, TypeId consumer, bool all);
  detail::Resolved Require(TypeId type, std::string_view name);
  detail::Resolved Provide(detail::Binding& binding, const detail::Binding::Contract& contract);
  void Finish(detail::Instance& instance);
  void Initialize(detail::Binding& binding);

  Ref<Node> host;
  Ref<Container> parent;
  SignalBus signals;
  std::deque<detail::Binding> bindings;
  std::vector<std::string> missing;
  Lifetime instances;
  bool isInitialized = false;
  bool isDisposed = false;
};

}  // namespace engine
