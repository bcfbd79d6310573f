#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Container;

namespace detail {

// One binding's answer to one request.
struct Resolved {
  void* pointer = nullptr;
  Owner owner;
  std::shared_ptr<void> transient;  // keeps a transient instance alive for its consumer
};

// The part of Inject that does not depend on the type.
class Dependency {
 public:
  enum class Need { Required, Optional, All };

  Dependency(TypeId type, std::string_view name, Need need);

  void Resolve(Container& from, TypeId askedBy);

 protected:
  void* Find() const { return first.owner.IsAlive() ? first.pointer : FindLate(); }
  void* Require() const;
  std::vector<void*> FindAll() const;

  mutable Resolved first;

 private:
  void* FindLate() const;

  mutable std::vector<Resolved> others;
  TypeId type;
  TypeId consumer = nullptr;
  Ref<Container> container;
  std::string_view name;
  Need need;
};

// Collects the Inject members of an object while it is being constructed.
class Dependencies {
 public:
  template <class T, class... Args>
  std::unique_ptr<T> Construct(Args&&... args) {
    Collector collector(*this);
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    KeepWithin(object.get(), sizeof(T), TypeOf<T>());
    return object;
  }

  void Resolve(Container& container);

 private:
  friend class Dependency;
  struct Collector {
    explicit Collector(Dependencies& target);
    ~Collector();
    Dependencies* outer;
  };

  void KeepWithin(const void* object, std::size_t size, TypeId type);

  std::vector<Dependency*> members;
  TypeId consumer = nullptr;
};

}  // namespace detail

// A member that the container fills: engine::Inject<GiftManager> gifts. T may be forward-declared.
// Components and whatever a container makes are injected before they wake, so not yet in a constructor.
// Anywhere else (a plain object, a local variable) it is looked up on first use, in the active scene's
// container. Using one that has no binding throws, naming the type and who asked.
template <class T>
class Inject : public detail::Dependency {
 public:
  Inject() : Inject(std::string_view()) {}
  explicit Inject(std::string_view name, Need need = Need::Required) : Dependency(TypeOf<T>(), name, need) {}

  T* operator->() const { return static_cast<T*>(Find() ? first.pointer : Require()); }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return Find() != nullptr; }
  Ref<T> GetRef() const { return Find() ? Ref<T>(static_cast<T*>(first.pointer), first.owner) : nullptr; }
};

// One that may have no binding: test it before use.
template <class T>
class InjectOptional : public Inject<T> {
 public:
  InjectOptional() : InjectOptional(std::string_view()) {}
  explicit InjectOptional(std::string_view name) : Inject<T>(name, detail::Dependency::Need::Optional) {}
};

// Every binding of T, in binding order.
template <class T>
class InjectAll : public detail::Dependency {
 public:
  InjectAll() : Dependency(TypeOf<T>(), {}, Need::All) {}

  std::vector<T*> operator*() const {
    std::vector<T*> all;
    for (void* instance : FindAll()) all.push_back(static_cast<T*>(instance));
    return all;
  }
};

}  // namespace engine
