/*
 * Reads clips and state machines and turns their authored text into what the Animator plays.
 * Fields fills in the plain members, and OnLoaded must follow it to parse keys, sort events, set
 * default lengths and check names. The Animator relies on the results without checking again:
 * every track has keys in order of time, every state has a clip and every transition leads to a
 * known state.
 */
#include "engine/animation/Clip.h"

#include "engine/base/Text.h"

namespace engine {
namespace {

// "0.3: 1 @OutBack" gives time 0.3, the ease OutBack in place of the track's, and the value "1".
// Whatever follows the last "@" is taken as the ease, in a text value too.
Clip::Key ParseKey(std::string_view text, Ease ease) {
  const auto colon = text.find(':');
  const auto time = ParseNumber<float>(text.substr(0, colon));
  if (colon == text.npos || !time) throw RecordError("the key \"{}\" is not time: value", text);
  std::string_view value = Trim(text.substr(colon + 1));
  if (const auto at = value.rfind('@'); at != value.npos) {
    ease = FromTree<Ease>(value.substr(at + 1));
    value = Trim(value.substr(0, at));
  }

  Clip::Key key{*time, ease, value, Vec4(0), 0};
  if (value.starts_with('#') || value == "white" || value == "black" || value == "clear") {
    key.numbers = std::bit_cast<Vec4>(Color::Parse(value));
    key.count = 4;
    return key;
  }
  for (const std::string_view word : Split(value)) {
    const auto number = ParseNumber<float>(word);
    // A word that is no number, or a fifth number, makes the whole value plain text: a count of 0
    // lets it step but not blend.
    if (!number || key.count == 4) return key.count = 0, key;
    key.numbers[key.count++] = *number;
  }
  // One number stands for every axis, so a scale of "1" sets them all.
  if (key.count == 1) key.numbers = Vec4(key.numbers.x);
  return key;
}

}  // namespace

ENGINE_ASSET(Clip);
ENGINE_ASSET(StateMachine);

void Clip::Track::Fields(Archive& a) {
  a("target", target);
  a("field", field, Required);
  a("ease", ease);
  a("keys", text, Required);
}

void Clip::TimedEvent::Fields(Archive& a) {
  a("time", time, Required);
  a("name", name, Required);
  a("number", number);
}

void Clip::Fields(Archive& a) {
  a("length", length);
  a("loop", loop);
  a("Track", tracks);
  a("Event", events);
}

void Clip::OnLoaded() {
  float last = 0;
  for (Track& track : tracks) {
    // Keys are appended, so this is meant to run once for each clip.
    for (const std::string_view key : Split(track.text, ";")) track.keys.push_back(ParseKey(key, track.ease));
    if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Key::time)) {
      throw RecordError("the keys of {} must be given in order of time", track.field);
    }
    last = std::max(last, track.keys.back().time);
  }
  // Stable, so events at the same time are sent in the order they were written.
  std::ranges::stable_sort(events, {}, &TimedEvent::time);
  if (!events.empty()) {
    if (length > 0 && events.back().time > length)
      throw RecordError("{} comes after the end", events.back().name);
    last = std::max(last, events.back().time);
  }
  // With keys up to 0.3 and an event at 0.5, the length becomes 0.5.
  if (length <= 0) length = last;
}

void StateMachine::Transition::Fields(Archive& a) {
  a("to", to, Required);
  a("when", when);
  a("atEnd", atEnd);
}

void StateMachine::State::Fields(Archive& a) {
  a("name", name, Required);
  a("clip", clip);
  a("speed", speed);
  a("next", next);
  a("Transition", transitions);
  // The state's own clip is read from the same element as the state.
  ownClip->Fields(a);
}

void StateMachine::Fields(Archive& a) {
  a("State", states, Required);
  a("Transition", anyStateTransitions);
}

void StateMachine::OnLoaded() {
  const auto check = [&](const std::vector<Transition>& transitions) {
    for (const Transition& transition : transitions) {
      if (!Find(transition.to)) throw RecordError("there is no state {} to go to", transition.to);
    }
  };
  for (State& state : states) {
    if (!state.clip) {
      // Naming the clip after its state is what lets OverrideClip find it.
      state.clip = state.ownClip;
      state.clip->name = state.name;
      state.clip->OnLoaded();
    }
    // Added last, so the state's written transitions are tried before it, and ahead of the check,
    // so its target is verified as well.
    if (!state.next.empty()) state.transitions.push_back({state.next, {}, true});
    check(state.transitions);
  }
  check(anyStateTransitions);
}

// Of states with the same name the first is found. The pointer is into the vector and holds only
// while that is unchanged.
const StateMachine::State* StateMachine::Find(std::string_view name) const {
  const auto found = std::ranges::find(states, name, &State::name);
  return found == states.end() ? nullptr : &*found;
}

}  // namespace engine
