/*
 * Settles a shared state once and passes its error, null on success, to the observers. Chain,
 * Catch and Finally all go through Attach, which observes one promise and settles the next from
 * what the handler returns or throws. PromiseTimer keeps conditions with pending promises and
 * settles them from Update.
 */
#include "engine/signals/Promise.h"

#include "engine/Loop.h"
#include "engine/base/Log.h"

namespace engine {

struct Promise::State {
  bool isSettled = false;
  // Set by attaching anything, so an error is reported by the last promise of a chain rather than
  // by each one it passes through.
  bool isObserved = false;
  std::exception_ptr error;
  std::vector<Action<std::exception_ptr>> observers;
  Lifetime report;
};

Promise::Promise() : state(std::make_shared<State>()) {}

Promise Promise::Resolved() {
  const Promise promise;
  promise.Resolve();
  return promise;
}

Promise Promise::Rejected(std::exception_ptr error) {
  const Promise promise;
  promise.Reject(std::move(error));
  return promise;
}

Promise Promise::All(const std::vector<Promise>& promises) {
  if (promises.empty()) return Resolved();
  const Promise all;
  const auto left = std::make_shared<std::size_t>(promises.size());
  for (const Promise& promise : promises) {
    promise.Observe([all, left](std::exception_ptr error) {
      // With three promises the count goes 2, 1, 0 and the last one resolves the result. An error
      // settles it at once, and the pending check keeps later outcomes from settling it twice.
      if (all.IsPending() && (error || --*left == 0)) all.Settle(error);
    });
  }
  return all;
}

void Promise::Resolve() const { Settle(nullptr); }

void Promise::Reject(std::exception_ptr error) const { Settle(std::move(error)); }

bool Promise::IsPending() const { return !state->isSettled; }

bool Promise::IsResolved() const { return state->isSettled && !state->error; }

Promise Promise::Chain(Owner owner, std::function<Promise()> step) const {
  return Attach(owner, [step = std::move(step)](const std::exception_ptr& error) {
    if (error) std::rethrow_exception(error);
    return step();
  });
}

Promise Promise::Catch(Owner owner, Action<std::exception_ptr> handler) const {
  return Attach(owner, [handler = std::move(handler)](const std::exception_ptr& error) {
    if (error) handler(error);
    return Resolved();
  });
}

Promise Promise::Finally(Owner owner, Action<> handler) const {
  return Attach(owner, [handler = std::move(handler)](const std::exception_ptr& error) {
    handler();
    return error ? Rejected(error) : Resolved();
  });
}

Promise Promise::Attach(Owner owner, Handler handler) const {
  const Promise next;
  Observe([owner, next, handler = std::move(handler)](std::exception_ptr error) {
    // An ended owner leaves the next promise pending, so nothing further along the chain runs,
    // Finally included.
    if (!owner.IsAlive()) return;
    std::optional<Promise> outcome;
    try {
      outcome = handler(error);
    } catch (...) {
      outcome = Rejected(std::current_exception());
    }
    outcome->Observe([next](std::exception_ptr result) { next.Settle(std::move(result)); });
  });
  return next;
}

void Promise::Observe(Action<std::exception_ptr> observer) const {
  state->isObserved = true;
  if (state->isSettled) return observer(state->error);
  state->observers.push_back(std::move(observer));
}

void Promise::Settle(std::exception_ptr error) const {
  const std::shared_ptr<State> settled = state;  // an observer may overwrite this very handle
  if (std::exchange(settled->isSettled, true)) throw Error("A promise was settled twice");
  settled->error = error;
  for (const auto& observer : std::exchange(settled->observers, {})) observer(error);

  if (!error || settled->isObserved) return;
  // The report waits for the end of the frame, since a Catch may be attached after the rejection.
  // Ending the lifetime first makes it run once.
  Loop::On(Phase::EndOfFrame).Subscribe(settled->report, [settled] {
    settled->report.End();
    if (!settled->isObserved) Log::Exception(settled->error, "a promise chain without a Catch");
  });
}

Promise PromiseTimer::WaitFor(float seconds) {
  // At time 10, a wait of 2.5 seconds ends at 12.5, and steps of 1 second resolve it at 13.
  return WaitUntil([this, end = time + seconds] { return time >= end; });
}

Promise PromiseTimer::WaitUntil(std::function<bool()> condition) {
  return waits.emplace_back(std::move(condition), Promise()).promise;
}

Promise PromiseTimer::WaitWhile(std::function<bool()> condition) {
  return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

void PromiseTimer::Update(float deltaTime) {
  time += deltaTime;
  for (std::size_t i = 0, count = waits.size(); i < count; ++i) {
    // Resolving runs observers, which may add waits and move the vector's storage, so the promise
    // is copied and entries are reached by index. Added waits are first checked in the next
    // Update.
    const Promise promise = waits[i].promise;
    std::exception_ptr error;
    try {
      if (!waits[i].condition()) continue;
    } catch (...) {
      error = std::current_exception();
    }
    error ? promise.Reject(error) : promise.Resolve();
  }
  std::erase_if(waits, [](const Wait& wait) { return !wait.promise.IsPending(); });
}

}  // namespace engine
