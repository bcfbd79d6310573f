/*
 * Each frame the animators on a shared list take any open transition, move their clip time on,
 * send the events that fall due and show the pose. Tracks are resolved to fields once, into
 * indices of shared properties, so entering a state can tell which fields the next clip keeps and
 * which must go back. Almost every step can call outside code that plays another state, swaps the
 * machine or deactivates the node; such steps note the epoch first and stop when it has moved. A
 * still animator drops off the list until something wakes it.
 */
#include "engine/animation/Animator.h"

#include "engine/Loop.h"
#include "engine/base/Text.h"

namespace engine {

ENGINE_COMPONENT(Animator);

// One animated field, or one part of it.
struct Animator::Property {
  // The key in force is the last one at or before the time; ahead of the first key, that first key
  // holds. Of several keys at one time the last wins, which also keeps the division by the gap
  // between keys from being by zero. Keys 0: 1 and 0.1: 3 give 2 at 0.05 when linear.
  void Show(const Clip::Track& track, float time) {
    if (!target) return;
    const auto next = std::ranges::upper_bound(track.keys, time, {}, &Clip::Key::time);
    const Clip::Key& last = next == track.keys.begin() ? *next : next[-1];
    if (numbers.empty()) {
      // A stepped field is written only when the key changes, so code may alter it between keys
      // without being overwritten every frame.
      if (std::exchange(shownKey, &last) != &last) Set(last.value);
      return;
    }
    Vec4 value = Complete(last);
    if (next != track.keys.begin() && next != track.keys.end()) {
      value =
          Lerp(value, Complete(*next), Evaluate(next->ease, (time - last.time) / (next->time - last.time)));
    }
    Set(value);
  }

  // Throws unless every key fits the field.
  void Check(const Clip::Track& track) const {
    // Reading goes into the live field itself, so the field afterwards holds the last key's value.
    // Blending fields are skipped, as Bind has already refused keys for them that are not numbers.
    Reader reader({.wordsAreItems = true, .refuseMissingAssets = true});
    for (const Clip::Key& key : track.keys) {
      if (numbers.empty()) field.type->read(field.value, key.value, reader);
    }
  }

  // Needed when the next clip animates the same field, or the same clip starts over: without it a
  // stepped key that was shown before would not be written again.
  void Forget() { shownKey = nullptr; }

  void Restore() {
    Forget();
    if (!target) return;
    numbers.empty() ? Set(authored) : Set(authoredNumbers);
  }

  // Chooses between blending and stepping, and notes the value to go back to.
  bool Bind(Field whole, std::string_view part) {
    // At most one of these casts matches, and a field of any other type leaves the span empty,
    // which marks it as stepping.
    field = whole;
    if (auto* value = field.As<float>()) numbers = {value, 1};
    if (auto* value = field.As<Vec2>()) numbers = {&value->x, 2};
    if (auto* value = field.As<Vec3>()) numbers = {&value->x, 3};
    if (auto* value = field.As<Vec4>()) numbers = {&value->x, 4};
    if (auto* value = field.As<Color>()) numbers = {&value->r, 4};
    if (!part.empty()) {
      // Both spellings fold onto one index: "g" is found at 5, and 5 % 4 is 1, the same as "y".
      // For a Vec2, "z" gives 2, which is not below its size of 2, so the track is refused; a
      // stepping field has size 0 and refuses every part.
      const std::size_t index = std::string_view("xyzwrgba").find(part) % 4;
      if (index >= numbers.size()) return false;
      numbers = numbers.subspan(index, 1);
    }
    std::ranges::copy(numbers, &authoredNumbers.x);
    Writer writer;
    if (numbers.empty()) authored = field.type->write(field.value, writer);
    return true;
  }

  Ref<Node> target;
  Ref<Component> component;  // empty for a field of the node
  Field field;
  std::span<float> numbers;  // empty when it does not blend
  bool isActiveFlag = false;

 private:
  // Axes that a key leaves out keep their authored value.
  Vec4 Complete(const Clip::Key& key) const {
    // A lone number was already spread over all four slots by ParseKey. With two, "1.3 0.8" on an
    // authored scale of (1, 1, 2) gives (1.3, 0.8, 2).
    Vec4 value = key.numbers;
    for (int axis = key.count == 1 ? 4 : key.count; axis < 4; ++axis) value[axis] = authoredNumbers[axis];
    return value;
  }

  void Set(const Vec4& value) {
    // Unchanged numbers end here, so a held pose does not tell the component every frame that its
    // fields changed.
    if (std::equal(numbers.begin(), numbers.end(), &value.x)) return;
    std::copy_n(&value.x, numbers.size(), numbers.begin());
    if (component) component->OnFieldsChanged();
  }

  void Set(const Json& value) {
    Reader reader({.wordsAreItems = true});
    // The active flag goes through the node's own setter instead of a plain write to the field.
    if (isActiveFlag) return target->SetActive(reader.ReadBool(value));
    field.type->read(field.value, value, reader);
    if (component) component->OnFieldsChanged();
  }

  // Compared by address, not by value: two keys with equal values still count as a change.
  const Clip::Key* shownKey = nullptr;
  Vec4 authoredNumbers{0};
  Json authored;
};

namespace {

// A track's field named by words between dots, blank ones left out, its one-letter part taken off the end.
struct FieldPath {
  std::string_view first, last, part;
  std::size_t count = 0;  // of the words before the part
};

// "Image.tint.a" gives first "Image", last "tint", part "a" and a count of 2, while "tint.a" gives
// a count of 1. A single letter standing alone stays a field name. The views point into the given
// text, which must outlive them.
FieldPath ReadFieldPath(std::string_view text) {
  FieldPath path;
  std::string_view beforeLast;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('.', start), text.size());
    if (const std::string_view word = Trim(text.substr(start, end - start)); !word.empty()) {
      if (path.count == 0) path.first = word;
      beforeLast = std::exchange(path.last, word);
      ++path.count;
    }
    start = end + 1;
  }
  if (path.count > 1 && path.last.size() == 1) {
    path.part = std::exchange(path.last, beforeLast);
    --path.count;
  }
  return path;
}

}  // namespace

// Only animators with something left to do are on the list.
struct AnimatorSystem {
  static void Update() {
    // The count is taken once and entries are reached by index, because an update may wake other
    // animators and grow the vector. Those added meanwhile get their first update in the next
    // frame.
    for (std::size_t i = 0, count = playing.size(); i < count; ++i) {
      Animator* animator = playing[i].Get();
      if (!animator || !animator->IsActiveAndEnabled()) continue;
      Protect([&] { animator->Update(animator->unscaled ? Time::UnscaledDelta() : Time::Delta()); });
    }
    std::erase_if(playing, [](const Ref<Animator>& animator) {
      // The test also stores its answer in isListed, so that the flag and the list agree; Wake
      // relies on that to add an animator once.
      return !animator || !(animator->isListed = animator->IsActiveAndEnabled() && !animator->isResting);
    });
  }

  static inline std::vector<Ref<Animator>> playing;
};

[[maybe_unused]] static const bool isHooked =
    (Loop::On(Phase::Animation).Subscribe(Owner::Forever(), AnimatorSystem::Update), true);

// Defined here because destroying the unique pointers needs Property to be a complete type, which
// it is only in this file.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Fields(Archive& a) {
  a("machine", machine);
  a("speed", speed);
  a("unscaled", unscaled);
}

void Animator::SetMachine(std::shared_ptr<StateMachine> value) {
  machine = std::move(value);
  // The tables, the state and the index pointer all refer to the old machine's clips and have to
  // go together. With the clip null, Enter finds nothing to restore, and with the state null it
  // reports no exit. Parameters and overrides are kept.
  properties.clear();
  clipProperties.clear();
  state = nullptr;
  clip = nullptr;
  clipIndices = nullptr;
  needsRestart = true;
  ++epoch;
  if (IsActiveAndEnabled() && EnsureStarted()) Wake();
}

void Animator::OnEnable() {
  // After only the component was disabled no restart is due, so this changes nothing and play goes
  // on where it stood. Wake is still needed, as the list drops disabled animators.
  EnsureStarted();
  Wake();
}

void Animator::OnDisable() {
  // An active node means that just the component was switched off, which keeps the state, time and
  // parameters.
  if (node->IsActive()) return;
  needsRestart = true;
  parameters.clear();
  ++epoch;
}

void Animator::Wake() {
  isResting = false;
  if (!std::exchange(isListed, true)) AnimatorSystem::playing.emplace_back(this);
}

// Answers whether a state is there to be played; callers may use the state and clip only after
// true.
bool Animator::EnsureStarted() {
  if (!machine || machine->states.empty() || !node->IsActive()) return false;
  // The flag is cleared before Enter, so that code called from there does not start the machine a
  // second time.
  if (!std::exchange(needsRestart, false)) return true;

  // All authored values are noted before any is animated, by a clip or by code.
  if (clipProperties.empty()) {
    for (const State& each : machine->states) PropertiesOf(*each.clip);
  }
  // A restart after deactivation must not report an exit. The clip stays set, so that Enter still
  // puts back the fields that the default state does not animate.
  state = nullptr;
  Enter(machine->states.front(), 0);
  // Showing the first pose can deactivate the node, which asks for a restart again.
  return !needsRestart;
}

void Animator::Play(std::string_view name, float normalizedTime) {
  const State* next = machine ? machine->Find(name) : nullptr;
  // On an animator not yet started, the default state is entered first and left at once, so its
  // entered and exited events fire before this returns.
  if (next && EnsureStarted()) Enter(*next, normalizedTime);
}

void Animator::Enter(const State& next, float normalizedTime) {
  const State* left = std::exchange(state, &next);
  const bool wasAnnounced = std::exchange(isEntryAnnounced, false);
  // Overrides are looked up on entry only, so a new one shows when a state using that clip is next
  // entered.
  const auto replacement = overrides.find(next.clip->name);
  const auto previous = std::exchange(clip, replacement == overrides.end() ? next.clip : replacement->second);
  clipIndices = &PropertiesOf(*clip);

  // For a looping clip of length 2, a normalized time of 2.25 gives 2 loops and a time of 0.5.
  // Without looping, anything above 1 is held at the end.
  loops = clip->loop ? static_cast<int>(normalizedTime) : 0;
  time = Clamp01(normalizedTime - static_cast<float>(loops)) * clip->length;
  // Events before the starting time are skipped, while one exactly at it is still to be sent.
  nextEvent =
      std::ranges::lower_bound(clip->events, time, {}, &Clip::TimedEvent::time) - clip->events.begin();
  const int entry = ++epoch;
  Wake();

  if (previous) {
    const std::vector<int>& kept = *clipIndices;
    for (const int index : PropertiesOf(*previous)) {
      if (index < 0) continue;
      // Restoring comes before the new pose is shown: "position" and "position.y" are separate
      // properties, and putting back the whole later would wipe out the animated part.
      std::ranges::count(kept, index) ? properties[index]->Forget() : properties[index]->Restore();
    }
  }
  if (epoch == entry) ShowPose(time);

  // Last, so that a listener which plays another state finds this one whole.
  if (left && !wasAnnounced) stateEntered.FireProtected(left->name);
  if (left) stateExited.FireProtected(left->name);
}

void Animator::Update(float seconds) {
  if (!EnsureStarted()) return;
  // Only a clip whose events have all been sent counts as ended here. One without length is ended
  // by Advance instead, so its state gets a step of its own before moving on.
  TakeTransition(!clip->loop && clip->length > 0 && time >= clip->length && nextEvent == clip->events.size());
  // A pending restart may mean that there is no state at all, so it is tested before the state is
  // used.
  if (!needsRestart && AnnounceEntry()) Advance(seconds * speed * state->speed);
}

// This and the other steps that call out answer whether the same state is still playing.
bool Animator::AnnounceEntry() {
  const int before = epoch;
  // The flag is set before firing, so a listener that calls Update does not announce the entry
  // twice.
  if (!std::exchange(isEntryAnnounced, true)) stateEntered.FireProtected(state->name);
  return epoch == before;
}

void Animator::Advance(float seconds) {
  // Summed frame times can land just short of the end; within this margin the end counts as
  // reached.
  constexpr float slack = 1e-5f;
  const int before = epoch;
  const int loopsBefore = loops;
  const bool loopsOn = clip->loop && clip->length > 0;
  time += std::max(seconds, 0.f);
  // Each turn finishes one loop and its events. From 0, a step of 0.7 in a clip of length 0.3
  // sends the whole list twice and leaves 0.1 with two more loops counted. The margin can make the
  // remainder slightly negative, hence the clamp.
  for (; loopsOn && time + slack >= clip->length; ++loops) {
    if (!SendEventsUpTo(clip->length)) return;
    time = std::max(time - clip->length, 0.f);
    nextEvent = 0;
  }
  const bool isOver = !loopsOn && time + slack >= clip->length;
  if (isOver) time = clip->length;

  // The pose is shown before the remaining events, so their handlers see the fields at the new
  // time.
  ShowPose(time);
  if (epoch != before || !SendEventsUpTo(time + slack)) return;
  stateUpdated.FireProtected(state->name);
  if (epoch != before) return;

  // For a looping clip, a transition at the end may be taken in any step that completes a loop.
  // The next state begins at 0; time left over is not carried into it.
  if (TakeTransition(isOver || loops > loopsBefore)) {
    if (!needsRestart) AnnounceEntry();
  } else {
    // Once time stands still only a changed parameter can open a transition, and SetParameter
    // wakes the animator. A subscriber to stateUpdated expects a call each step and keeps it
    // awake.
    isResting = (isOver || speed == 0) && !stateUpdated.HasSubscribers();
  }
}

bool Animator::SendEventsUpTo(float clipTime) {
  const int before = epoch;
  // Keeps the clip and its events alive while a handler replaces the machine or the override.
  const std::shared_ptr<Clip> sending = clip;
  while (epoch == before && nextEvent < sending->events.size() &&
         sending->events[nextEvent].time <= clipTime) {
    // The index moves on before the handlers run, so one that calls Update does not get the same
    // event again.
    const Clip::TimedEvent& due = sending->events[nextEvent++];
    AnimationEvent event{due.name, due.number};
    // The size is read anew each time, as a handler may change the component list. A handler that
    // changes the state does not keep this event from the remaining components.
    for (std::size_t i = 0; i < node->ComponentList().size(); ++i) {
      try {
        node->ComponentList()[i]->Events(event);
      } catch (...) {
        Log::Exception(std::current_exception(),
                       fmt::format("the event {} of \"{}\"", due.name, node->Path()));
      }
    }
  }
  return epoch == before;
}

bool Animator::TakeTransition(bool isAtEnd) {
  const auto isOpen = [&](const StateMachine::Transition& transition) {
    return (isAtEnd || !transition.atEnd) &&
           std::ranges::all_of(transition.when, [&](const auto& c) { return Holds(c); });
  };
  const auto isTrigger = [&](const std::string& condition) {
    const auto found = parameters.find(condition);
    return found != parameters.end() && found->second.isTrigger;
  };
  // Only the transition taken uses up its triggers, and does so before Enter, whose listeners then
  // see them cleared. The lookup of the target cannot fail, because loading refuses unknown names.
  const auto take = [&](const StateMachine::Transition& transition) {
    for (const std::string& condition : transition.when) {
      if (isTrigger(condition)) parameters[condition].value = 0;
    }
    Enter(*machine->Find(transition.to), 0);
    return true;
  };

  // From any state, only a trigger starts the current state over: a bool would do so every frame.
  for (const auto& transition : machine->anyStateTransitions) {
    const bool goesElsewhere =
        transition.to != state->name || std::ranges::any_of(transition.when, isTrigger);
    if (goesElsewhere && isOpen(transition)) return take(transition);
  }
  // The first open transition in order wins. One without conditions is open at once unless it
  // waits for the end.
  const auto open = std::ranges::find_if(state->transitions, isOpen);
  return open != state->transitions.end() && take(*open);
}

bool Animator::Holds(const std::string& condition) const {
  const std::string_view text = condition;
  if (text.starts_with('!')) return !GetBool(text.substr(1));
  // For "n!=2" the sign found is "!" and two characters are skipped, for "n=2" one. Parameters
  // never set count as 0, as does a limit that is no number.
  const auto sign = text.find_first_of("!=<>");
  if (sign == text.npos) return GetBool(text);

  const float value = GetFloat(text.substr(0, sign));
  const float limit = ParseNumber<float>(text.substr(sign + (text[sign] == '!' ? 2 : 1))).value_or(0);
  if (text[sign] == '<') return value < limit;
  if (text[sign] == '>') return value > limit;
  // Covers both signs: with n at 3, "n!=2" compares false with false and holds, while "n=2"
  // compares false with true and does not.
  return (value == limit) == (text[sign] == '=');
}

void Animator::ShowPose(float clipTime) {
  const int before = epoch;
  const std::shared_ptr<Clip> shown = clip;
  const std::vector<int>& indices = *clipIndices;
  // The epoch is tested first because a write can call out and replace the machine, which clears
  // the table that the indices live in.
  for (std::size_t i = 0; epoch == before && i < indices.size(); ++i) {
    if (indices[i] >= 0) properties[indices[i]]->Show(shown->tracks[i], clipTime);
  }
}

const std::vector<int>& Animator::PropertiesOf(const Clip& bound) {
  // Keyed by address, so a bound clip has to stay alive as long as its entry. References into a
  // map survive later insertions, which lets clipIndices be kept.
  const auto [entry, isNew] = clipProperties.try_emplace(&bound);
  if (isNew) {
    for (const Clip::Track& track : bound.tracks) entry->second.push_back(Bind(track));
  }
  return entry->second;
}

int Animator::Bind(const Clip::Track& track) {
  auto property = std::make_unique<Property>();
  property->target = track.target.empty() ? node : node->FindDeep(track.target);
  if (!property->target) return -1;

  // "field", "Component.field", and either with ".x" or another one-letter part; read without a list of
  // words, as every copy of a template binds every track of its machine.
  const FieldPath path = ReadFieldPath(track.field);
  if (path.count == 0) return -1;

  // A single word is sought on the node first, then on its components in order; with a component's
  // name, only components of that type are tried.
  Field field = path.count == 1 ? FindField(*property->target, path.last) : Field();
  property->isActiveFlag = field.value && path.last == "active";
  for (const auto& component : property->target->ComponentList()) {
    if (field.value || (path.count > 1 && component->ComponentType()->name != path.first)) continue;
    field = FindField(*component, path.last);
    property->component = component.get();
  }
  if (!field.value || !property->Bind(field, path.part)) return -1;
  // A count of 0 marks a key that is not numbers, which a blending field cannot take.
  if (!property->numbers.empty() && std::ranges::count(track.keys, 0, &Clip::Key::count) > 0) return -1;

  // Tracks of different clips on one field share a property, and with it the authored value noted
  // first. The size matters too: "position" and "position.x" begin at the same address.
  const auto same = std::ranges::find_if(properties, [&](const auto& known) {
    return known->field.value == field.value && known->numbers.data() == property->numbers.data() &&
           known->numbers.size() == property->numbers.size();
  });
  if (same != properties.end()) return static_cast<int>(same - properties.begin());
  properties.push_back(std::move(property));
  return static_cast<int>(properties.size()) - 1;
}

std::vector<std::string> Animator::UnboundTracks() {
  std::vector<std::string> unbound;
  if (!machine) return unbound;
  for (const State& each : machine->states) {
    for (const Clip::Track& track : each.clip->tracks) {
      const int index = Bind(track);
      if (index < 0)
        unbound.push_back(
            fmt::format("\"{}\" of \"{}\" for the state {}", track.field, track.target, each.name));
      if (index >= 0) properties[index]->Check(track);
    }
  }
  return unbound;
}

bool Animator::HasState(std::string_view name) const { return machine && machine->Find(name); }

// Empty while a restart is pending, even though the old state is still remembered.
std::string_view Animator::CurrentState() const {
  return state && !needsRestart ? state->name : std::string_view();
}

float Animator::StateLength() const { return clip ? clip->length : 0; }

float Animator::NormalizedTime() const {
  return StateLength() > 0 ? static_cast<float>(loops) + time / clip->length : 1;
}

void Animator::SetSpeed(float value) {
  speed = value;
  Wake();
}

void Animator::SetParameter(std::string_view name, float value, bool isTrigger) {
  parameters[std::string(name)] = {value, isTrigger};
  Wake();
}

float Animator::GetFloat(std::string_view name) const {
  const auto found = parameters.find(name);
  return found == parameters.end() ? 0 : found->second.value;
}

std::map<std::string, float> Animator::ParameterValues() const {
  std::map<std::string, float> values;
  for (const auto& [name, parameter] : parameters) {
    if (!parameter.isTrigger) values[name] = parameter.value;
  }
  return values;
}

void Animator::OverrideClip(std::string_view original, std::shared_ptr<Clip> replacement) {
  const std::string name(original);
  // The replaced clip may still be playing, and its address is a key in clipProperties, so it is
  // kept alive here.
  if (overrides.contains(name)) retired.insert(overrides.extract(name).mapped());
  if (replacement) overrides[name] = std::move(replacement);
}

}  // namespace engine
