#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <utility>

#include "engine/base/Lifetime.h"

namespace engine {

namespace detail {
struct Task;
}

// Something a routine can co_await. Made by the functions at the end of this file.
struct Wait {
  enum class Kind { Frame, EndOfFrame, FixedStep, ScaledTime, RealTime, Condition };

  Kind kind = Kind::Frame;
  double until = 0;  // a frame number or a time
  std::function<bool()> condition;
};

// A started routine. Dropping the handle does not stop it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::Task> task) : task(std::move(task)) {}

  bool IsRunning() const;
  // Harmless when it has ended. A routine that stops itself runs on to its next co_await.
  void Stop() const;

 private:
  std::weak_ptr<detail::Task> task;
};

// A frame-stepped coroutine. It does nothing until it is passed to Run or awaited by another routine.
// It can await a Wait, a Routine (whose error it may catch) or a RoutineHandle.
// Take arguments by value, and never write one as a capturing lambda: the captures would dangle.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct Suspension : std::suspend_always {
    promise_type* promise;
    void await_resume() const;
  };

  struct promise_type {
    promise_type(std::source_location place = std::source_location::current()) : place(place) {}

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Suspension await_transform(Wait wait);
    Suspension await_transform(Routine nested);
    Suspension await_transform(RoutineHandle running);

    detail::Task* task = nullptr;
    std::exception_ptr error;  // its own, or a nested routine's on the way in
    std::source_location place;
  };

  Routine(Routine&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(frame, other.frame);
    return *this;
  }
  ~Routine() {
    if (frame) frame.destroy();
  }

 private:
  friend struct detail::Task;
  explicit Routine(Frame frame) : frame(frame) {}

  Frame frame;
};

// Runs the first step at once. The routine ends with its owner; an uncaught error ends it and is logged.
// Components use their own Run, which also ends it when their node is deactivated.
RoutineHandle Run(Owner owner, Routine routine);

Wait NextFrame();
Wait Frames(int count);  // goes on at once for 0 or less
Wait EndOfFrame();
Wait FixedStep();
Wait Seconds(double seconds);  // scaled; like RealSeconds it always waits at least until the next frame
Wait RealSeconds(double seconds);
Wait Until(std::function<bool()> condition);  // tested at once, then every frame
Wait While(std::function<bool()> condition);

}  // namespace engine
