#pragma once

#include <concepts>
#include <cstddef>

#include "engine/base/Lifetime.h"
#include "engine/base/Type.h"

namespace engine {

[[noreturn]] void ThrowEmptyRef(TypeId type);

// A handle that reads as empty once its object is destroyed. Using an empty one throws.
// T may be only forward-declared where a Ref is stored or copied.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : pointer(object), owner(object) {}
  // For a T that is no Object, such as an interface: valid for as long as the owner lives.
  Ref(T* object, Owner owner) : pointer(object), owner(owner) {}
  template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
  Ref(const Ref<U>& other) : pointer(other.Get()), owner(other) {}

  T* Get() const { return owner.IsAlive() ? pointer : nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    T* object = Get();
    if (!object) ThrowEmptyRef(TypeOf<T>());
    return object;
  }

  // Empty when the object is not a U.
  template <class U>
  Ref<U> As() const {
    U* object = dynamic_cast<U*>(Get());
    return object ? Ref<U>(object, owner) : nullptr;
  }

  explicit operator bool() const { return Get() != nullptr; }
  operator Owner() const { return owner; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

 private:
  T* pointer = nullptr;
  Owner owner;
};

}  // namespace engine
