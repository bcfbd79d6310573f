#pragma once

#include "backend/sdk/SingletonComponent.h"

namespace NimbCore {

// Runs the waits of the SDK's plain classes. A callback that names an object should be wrapped in
// engine::Guard, since this host outlives nearly everything.
class RoutineManager : public SingletonComponent<RoutineManager> {
 public:
  void wait(double seconds, engine::Action<> callback) { Run(waitRoutine(seconds, std::move(callback))); }
  static engine::Routine waitRoutine(double seconds, engine::Action<> callback);

  // Calls back as soon as the predicate no longer holds: at once, or at one of five looks a second.
  void waitFor(std::function<bool()> predicate, engine::Action<> callback);

  // Calls back every period for as long as the predicate holds, beginning at once.
  void repeatFor(std::function<bool()> predicate, double period, engine::Action<> callback,
                 engine::Action<> onEnd = {});
};

}  // namespace NimbCore
