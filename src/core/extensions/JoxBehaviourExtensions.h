#pragma once

#include <functional>

#include "engine/routines/Routine.h"
#include "engine/signals/Event.h"

namespace engine {
class Component;
}

// Callbacks for later: CallAfterNSecond(this, 0.5f, [this] { Reveal(); }). Each runs as a routine of the
// component, and so never comes once its node has been deactivated or the handle stopped.
namespace quimbrell {

using Predicate = std::function<bool()>;

engine::RoutineHandle CallAfterNSecond(engine::Component* host, float seconds, engine::Action<> callback);
engine::RoutineHandle CallAfterNFrame(engine::Component* host, int frameCount, engine::Action<> callback);
engine::RoutineHandle CallEndOfFrame(engine::Component* host, engine::Action<> callback);
engine::RoutineHandle WaitUntilWithCallback(engine::Component* host, Predicate predicate,
                                            engine::Action<> callback);
engine::RoutineHandle WaitWhileWithCallback(engine::Component* host, Predicate predicate,
                                            engine::Action<> callback);
engine::RoutineHandle WaitWithCallback(engine::Component* host, engine::Routine routine,
                                       engine::Action<> callback);
// Calls back at once and then every period, for as long as the sentence holds.
engine::RoutineHandle RepeatFor(engine::Component* host, Predicate sentence, float period,
                                engine::Action<> callback, engine::Action<> endCallback = nullptr);

inline engine::Wait WaitForFrame(int frameCount) { return engine::Frames(frameCount); }

// The routines behind the calls above, for a host that starts its own: one awaits a wait or a routine and
// then calls back; the other repeats as RepeatFor does.
template <class Awaited>
engine::Routine After(Awaited awaited, engine::Action<> callback) {
  co_await std::move(awaited);
  engine::CallOnce(callback);
}
engine::Routine Repeat(Predicate sentence, double period, engine::Action<> callback,
                       engine::Action<> endCallback);

}  // namespace quimbrell
