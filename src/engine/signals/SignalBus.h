#pragma once

#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/signals/Event.h"

namespace engine {

// Typed messages between objects that do not know each other. Every container has a bus (inject it);
// a signal belongs to the nearest bus that declares it, and using an undeclared one throws.
class SignalBus : public Object {
 public:
  enum Demand { SubscriberOptional, SubscriberRequired };

  explicit SignalBus(Ref<SignalBus> parent = nullptr) : parent(parent) {}

  template <class... Signals>
  void Declare(Demand demand = SubscriberOptional) {
    ((channels[TypeOf<Signals>()].demand = demand), ...);
  }

  // The handler takes the signal, or nothing.
  template <class Signal, class F>
    requires(!std::is_member_function_pointer_v<F>)
  void Subscribe(Owner owner, F handler) {
    Find(TypeOf<Signal>()).event.Subscribe(owner, [handler = std::move(handler)](const void* signal) mutable {
      if constexpr (std::is_invocable_v<F&, const Signal&>) {
        handler(*static_cast<const Signal*>(signal));
      } else {
        handler();
      }
    });
  }

  template <class Signal, class T, class Method>
    requires std::is_member_function_pointer_v<Method>
  void Subscribe(T* object, Method method) {
    Subscribe<Signal>(Owner(object), std::bind_front(method, object));
  }

  // By this bus or one above it.
  template <class Signal>
  bool IsDeclared() const {
    return IsDeclared(TypeOf<Signal>());
  }

  template <class Signal>
  void Unsubscribe(Owner owner) {
    Find(TypeOf<Signal>()).event.Unsubscribe(owner);
  }

  template <class Signal>
  void Fire(const Signal& signal = {}) {
    Send(TypeOf<Signal>(), &signal);
  }

 private:
  struct Channel {
    Event<const void*> event;
    Demand demand = SubscriberOptional;
  };

  Channel& Find(TypeId signal);
  bool IsDeclared(TypeId signal) const;
  void Send(TypeId type, const void* signal);

  Ref<SignalBus> parent;
  std::unordered_map<TypeId, Channel> channels;
};

}  // namespace engine
