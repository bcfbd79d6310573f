#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/signals/Event.h"

namespace engine {

// The outcome of something that finishes later. Copies share it. Handlers run synchronously in the order
// they were attached, at once when it is already settled. A chain stops where a handler's owner has ended.
// A rejection that no Catch has handled by the end of the frame is logged as an exception.
class Promise {
 public:
  Promise();  // pending
  static Promise Resolved();
  static Promise Rejected(std::exception_ptr error);
  // Resolves when all have (at once for none); rejects with the first that does.
  static Promise All(const std::vector<Promise>& promises);

  // Settling twice throws.
  void Resolve() const;
  void Reject(std::exception_ptr error) const;

  bool IsPending() const;
  bool IsResolved() const;

  // The step returns nothing, or a promise for the chain to wait on. If it throws, the chain is rejected.
  template <class F>
  Promise Then(Owner owner, F step) const {
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, Promise>) {
      return Chain(owner, std::move(step));
    } else {
      return Chain(owner, [step = std::move(step)]() mutable { return step(), Resolved(); });
    }
  }
  // Handles a rejection; the chain goes on as resolved.
  Promise Catch(Owner owner, Action<std::exception_ptr> handler) const;
  // Runs either way and passes the outcome on.
  Promise Finally(Owner owner, Action<> handler) const;

 private:
  struct State;
  using Handler = std::function<Promise(const std::exception_ptr&)>;

  Promise Chain(Owner owner, std::function<Promise()> step) const;
  Promise Attach(Owner owner, Handler handler) const;
  void Observe(Action<std::exception_ptr> observer) const;
  void Settle(std::exception_ptr error) const;

  std::shared_ptr<State> state;
};

// Promises that resolve as its holder calls Update, and so never inside the call that asks for them.
class PromiseTimer {
 public:
  Promise WaitFor(float seconds);
  Promise WaitUntil(std::function<bool()> condition);
  Promise WaitWhile(std::function<bool()> condition);

  void Update(float deltaTime);

 private:
  struct Wait {
    std::function<bool()> condition;
    Promise promise;
  };

  std::vector<Wait> waits;
  double time = 0;
};

}  // namespace engine
