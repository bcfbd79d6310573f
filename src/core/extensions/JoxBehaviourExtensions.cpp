/*
 * Runs delayed and repeated callbacks as routines on a host component. The waiting helpers differ
 * only in what they await, and each passes it with the callback to After. RepeatFor starts Repeat
 * instead.
 */
#include "core/extensions/JoxBehaviourExtensions.h"

#include "engine/scene/Component.h"

namespace quimbrell {

using engine::Action;
using engine::Component;
using engine::Routine;
using engine::RoutineHandle;

// The parameters are taken by value because the routine outlives the call that starts it. The
// sentence is tested only between waits: with a period of 2 and a sentence that turns false after
// 3 seconds, callbacks come at about 0 and 2 and endCallback at about 4.
Routine Repeat(Predicate sentence, double period, Action<> callback, Action<> endCallback) {
  while (sentence()) {
    callback();
    co_await engine::Seconds(period);
  }
  engine::CallOnce(endCallback);
}

RoutineHandle CallAfterNSecond(Component* host, float seconds, Action<> callback) {
  return host->Run(After(engine::Seconds(seconds), std::move(callback)));
}

RoutineHandle CallAfterNFrame(Component* host, int frameCount, Action<> callback) {
  return host->Run(After(WaitForFrame(frameCount), std::move(callback)));
}

RoutineHandle CallEndOfFrame(Component* host, Action<> callback) {
  return host->Run(After(engine::EndOfFrame(), std::move(callback)));
}

RoutineHandle WaitUntilWithCallback(Component* host, Predicate predicate, Action<> callback) {
  return host->Run(After(engine::Until(std::move(predicate)), std::move(callback)));
}

RoutineHandle WaitWhileWithCallback(Component* host, Predicate predicate, Action<> callback) {
  return host->Run(After(engine::While(std::move(predicate)), std::move(callback)));
}

RoutineHandle WaitWithCallback(Component* host, Routine routine, Action<> callback) {
  return host->Run(After(std::move(routine), std::move(callback)));
}

RoutineHandle RepeatFor(Component* host, Predicate sentence, float period, Action<> callback,
                        Action<> endCallback) {
  return host->Run(Repeat(std::move(sentence), period, std::move(callback), std::move(endCallback)));
}

}  // namespace quimbrell
