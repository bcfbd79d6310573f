#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Lifetime.h"

namespace engine {

// A callback that may be absent.
template <class... Args>
using Action = std::function<void(Args...)>;

// Empties the slot, then calls what it held, if anything. The callback may fill the slot again.
template <class... Args, class... Given>
void CallOnce(Action<Args...>& slot, Given&&... args) {
  if (auto callback = std::exchange(slot, nullptr)) callback(std::forward<Given>(args)...);
}

// A callback that does nothing once its owner has ended. For handing `this` to code that outlives it.
template <class F>
auto Guard(Owner owner, F callback) {
  return [owner, callback = std::move(callback)](auto&&... args) mutable {
    if (owner.IsAlive()) callback(std::forward<decltype(args)>(args)...);
  };
}

namespace detail {

// The part of Event that does not depend on its arguments.
class Subscribers {
 public:
  void Unsubscribe(Owner owner);  // all of that owner's handlers
  void Clear();
  bool HasSubscribers() const;

 protected:
  using Handler = std::function<void(void* arguments)>;

  Subscribers() = default;
  Subscribers(Subscribers&&) = default;
  Subscribers& operator=(Subscribers&&) = default;
  ~Subscribers() = default;

  void Add(Owner owner, Handler handler);
  void Call(void* arguments, bool protect) const;

 private:
  struct List;
  std::shared_ptr<List> list;  // shared so that a handler may destroy the event
};

}  // namespace detail

// Calls its subscribers at once, in the order they subscribed. While it fires, handlers may fire it
// again, subscribe (they miss this round) and unsubscribe (they are not called any more).
template <class... Args>
class Event : public detail::Subscribers {
 public:
  // The handler takes the event's arguments, or none.
  template <class F>
    requires(!std::is_member_function_pointer_v<F>)
  void Subscribe(Owner owner, F handler) {
    Add(owner, [handler = std::move(handler)](void* arguments) mutable {
      if constexpr (std::is_invocable_v<F&, Args&...>) {
        std::apply(handler, *static_cast<std::tuple<Args&...>*>(arguments));
      } else {
        handler();
      }
    });
  }

  template <class T, class Method>
    requires std::is_member_function_pointer_v<Method>
  void Subscribe(T* object, Method method) {
    Subscribe(Owner(object), std::bind_front(method, object));
  }

  // A handler's error ends the round and reaches the caller.
  void Fire(Args... args) const { Send(false, args...); }
  // A handler's error is logged, and the other handlers still run.
  void FireProtected(Args... args) const { Send(true, args...); }

 private:
  void Send(bool protect, Args&... args) const {
    std::tuple<Args&...> arguments(args...);
    Call(&arguments, protect);
  }
};

}  // namespace engine
