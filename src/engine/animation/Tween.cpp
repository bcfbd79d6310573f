/*
 * Moves values over time, one step a frame. Begin puts each new TweenState into `playing`;
 * AdvanceAll, run in the tween phase, adds the frame's time to those under way and passes the sum
 * to Seek, which works out lap and fraction. Show then writes the value or, for a sequence, seeks
 * its parts, which the sequence owns and the list lets go of. Ending or killing only sets isDone;
 * the next AdvanceAll removes and releases the tween. Callbacks may begin or kill tweens, so
 * IsActive is asked again after them.
 */
#include "engine/animation/Tween.h"

#include <numbers>

#include "engine/Loop.h"
#include "engine/scene/Node.h"

namespace engine {

struct detail::TweenState {
  struct Callback {
    void operator()() const {
      if (action && owner.IsAlive()) Protect(Action<>(action));  // a copy, since it may replace itself
    }
    Owner owner;
    Action<> action;
  };

  // What most tweens never need, kept apart so that a frame of plain tweens touches little memory.
  struct Extras {
    struct Part {
      float start;
      std::shared_ptr<TweenState> tween;
    };
    std::optional<Curve> curve;
    Callback onStart, onUpdate, onLoop, onComplete;
    std::vector<Part> parts;  // of a sequence, in order of start
    // Where the latest Append or AppendInterval began, for Join.
    float lastAppended = 0;
  };

  Extras& More() { return extras ? *extras : *(extras = std::make_unique<Extras>()); }
  bool IsActive() const { return !isDone && target.IsAlive(); }
  // The delay counts once and an endless tween as one lap: delay 0.5, duration 2 and 3 loops make
  // 6.5 seconds.
  float TotalTime() const { return delay + duration * static_cast<float>(std::max(loops, 1)); }

  // Shows the moment `time` seconds after the tween's creation, the delay included.
  void Seek(double time) {
    // Lets a sum of frame times that falls a hair short still count as the end of a lap.
    constexpr double slack = 1e-6;
    time -= delay;
    if (time < -slack && !isStarted) return;
    if (!isStarted) Start();
    if (!IsActive()) return;

    // With duration 0.5 and 3 loops, 1.2 seconds are 2.4 laps: lap 2 at fraction 0.4. From 1.5 on
    // it is over and stays in lap 2 at fraction 1.
    const double laps = duration > 0 ? std::max(time + slack, 0.0) / duration : std::max(loops, 1);
    const bool isOver = loops >= 0 && laps >= std::max(loops, 1);
    const int newLap = isOver ? std::max(loops, 1) - 1 : static_cast<int>(laps);
    // Comes before lap changes, since Show takes a yoyo's direction from the lap being finished.
    if (newLap > lap) FinishLap(newLap);
    lap = newLap;
    if (IsActive())
      Show(isOver ? 1 : static_cast<float>(std::clamp(time / std::max(duration, 1e-9f) - lap, 0.0, 1.0)));
    if (extras && IsActive()) extras->onUpdate();
    // Only the step that reaches the end goes on, so seeking past it again does not repeat the
    // last callbacks.
    if (std::exchange(isAtEnd, isOver) || !isOver || !IsActive()) return;

    // A part stays active, as its sequence may rewind it or run it backwards. For others this
    // comes before the callbacks, so a Complete() called in one returns at once.
    isDone = !isPart;
    if (extras) extras->onLoop();
    if (extras) extras->onComplete();
  }

  // Frees the closures and what they captured, which a kept handle would otherwise hold on to.
  void Release() {
    isDone = true;
    extras.reset();
    get = nullptr;
    set = nullptr;
  }

  // Takes a sequence's part back to its beginning, for another lap.
  void Rewind() {
    // isStarted stays set, so another lap reuses `from` and `to` and does not call onStart again.
    if (!isStarted || !IsActive()) return;
    lap = 0;
    isAtEnd = false;
    Show(0);
    RewindParts();
  }

  Owner target;
  Vec3* vector = nullptr;  // a node's own vector, written directly; otherwise get and set are used
  Vec4 from{0};
  Vec4 to{0};
  // Seconds played, delay included and pauses left out; a part gets its time from the sequence
  // instead.
  double elapsed = 0;
  // Of one lap. Until Start it holds the speed if isSpeedBased is set.
  float duration = 0;
  float delay = 0;
  float progress = 0;
  int loops = 1;
  int lap = 0;
  Ease ease = Ease::OutQuad;
  std::uint8_t axes = AllAxes;
  bool isYoyo = false, isUnscaled = false, isRelative = false, isSpeedBased = false, isSnapping = false;
  bool isStarted = false, isPaused = false, isAtEnd = false, isDone = false, isPart = false;
  std::unique_ptr<Extras> extras;
  std::function<Vec4()> get;
  std::function<void(const Vec4&)> set;

  void ReadEnds() {
    if (vector || get) from = vector ? Vec4(*vector, 0) : get();
    if (isRelative) to += from;
    // Axes left out get equal ends, so they add nothing to the distance in Start: (1,2,3) to
    // (5,0,0) on x alone becomes (5,2,3), a distance of 4.
    for (int axis = 0; axis < 3; ++axis) {
      if (!(axes & 1 << axis)) to[axis] = from[axis];
    }
  }

  void Write(Vec4 value) const {
    if (isSnapping) value = glm::round(value);
    // A setter gets all four numbers, masked axes included, and has to leave those out itself, as
    // the one in Move does.
    if (set) return set(value);
    for (int axis = 0; vector && axis < 3; ++axis) {
      if (axes & 1 << axis) (*vector)[axis] = value[axis];
    }
  }

 private:
  // The ends are read after onStart, so a value it changes counts as the starting value; it may
  // also kill the tween.
  void Start() {
    isStarted = true;
    if (extras) extras->onStart();
    if (!IsActive()) return;
    ReadEnds();
    // 10 units at a speed of 5 become 2 seconds.
    if (isSpeedBased) duration = duration > 0 ? glm::distance(from, to) / duration : 0;
  }

  // Needed for callbacks and parts alone; a plain tween's next Show overwrites the value anyway. A
  // step from lap 0 to lap 2 calls onLoop twice.
  void FinishLap(int newLap) {
    if (!extras) return;
    Show(1);
    if (!isYoyo) RewindParts();
    for (int passed = lap; passed < newLap && IsActive(); ++passed) extras->onLoop();
  }

  // Backwards, so that where two parts drive one value, the earlier one writes its beginning last.
  void RewindParts() {
    if (!extras) return;
    for (const auto& part : extras->parts | std::views::reverse) part.tween->Rewind();
  }

  void Show(float fraction) {
    // In lap 1 of a yoyo, fraction 0.25 gives progress 0.75.
    progress = isYoyo && lap % 2 ? 1 - fraction : fraction;
    const float eased =
        extras && extras->curve ? extras->curve->Evaluate(progress) : Evaluate(ease, progress);
    // At exactly 1 the end itself is written, free of rounding.
    if (vector || set) return Write(eased == 1 ? to : Lerp(from, to, eased));
    if (extras) ShowParts(eased * duration);
  }

  // A part is only touched while the time line passes through it, so a later one can take a value over.
  void ShowParts(float time) {
    for (std::size_t i = 0; i < extras->parts.size() && IsActive(); ++i) {
      // The pair is copied, which keeps the part alive and in reach if a callback inserts another
      // and the vector moves.
      const auto [start, part] = extras->parts[i];
      const bool isPast = time + 1e-5f >= start + part->TotalTime();
      // Skips parts that have ended, are already at their end, or lie ahead untouched. When time
      // runs backwards past a part's start, it is sought once more with a negative time, which
      // clamps to its beginning.
      if (!part->IsActive() || (isPast && part->isAtEnd) || (time < start && !isPast && part->progress == 0))
        continue;
      // Without a duration Seek shows the end whatever the time, so such a part is left alone on
      // the way back.
      if (time + 1e-5f < start && part->duration == 0) continue;
      // The extra second puts a passed part beyond its end despite rounding.
      part->Seek(isPast ? part->TotalTime() + 1 : time - start);
    }
  }
};

namespace {

using detail::TweenState;

// Entries are taken out only by AdvanceAll and at shutdown.
std::vector<std::shared_ptr<TweenState>> playing;

// A tween whose step fails is ended, so it does not fail again every frame.
void SeekProtected(TweenState& tween, double time) {
  if (!Protect([&] { tween.Seek(time); })) tween.isDone = true;
}

void AdvanceAll() {
  const float scaled = Time::Delta();
  const float unscaled = Time::UnscaledDelta();
  bool anyEnded = false;
  // The count is fixed first, so tweens begun by callbacks wait for the next phase. An index
  // survives the growth of the list, where an iterator would not.
  for (std::size_t i = 0, count = playing.size(); i < count; ++i) {
    TweenState& tween = *playing[i];
    if (tween.IsActive() && !tween.isPart && !tween.isPaused)
      SeekProtected(tween, tween.elapsed += tween.isUnscaled ? unscaled : scaled);
    anyEnded |= !tween.IsActive() || tween.isPart;
  }
  if (!anyEnded) return;

  // Callbacks are let go of here, once the list is in order, even if someone keeps the handle.
  std::vector<std::shared_ptr<TweenState>> ended;
  for (auto& tween : playing) {
    if (!tween->IsActive() || tween->isPart) ended.push_back(std::move(tween));
  }
  std::erase(playing, nullptr);
  // Parts leave the list with their closures intact, since the sequence still plays them.
  for (const auto& tween : ended) {
    if (!tween->isPart) tween->Release();
  }
}

[[maybe_unused]] const bool isHooked = [] {
  Loop::On(Phase::Tweens).Subscribe(Owner::Forever(), AdvanceAll);
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] {
    for (const auto& tween : std::exchange(playing, {})) tween->Release();
  });
  return true;
}();

std::shared_ptr<TweenState> Begin(Owner target, Vec4 end, float seconds) {
  auto tween = playing.emplace_back(std::make_shared<TweenState>());
  tween->target = target;
  tween->to = end;
  tween->duration = std::max(seconds, 0.f);
  return tween;
}

// Keeps a raw pointer into the node; Seek and Rewind check that the target is alive before
// writing.
Tween OfVector(Ref<Node> node, Vec3 Node::* vector, Vec3 end, float seconds, int axes) {
  Vec3& value = (*node).*vector;
  const auto tween = Begin(node, Vec4(end, 0), seconds);
  tween->vector = &value;
  tween->axes = static_cast<std::uint8_t>(axes);
  return Tween(tween);
}

// Runs from 0 to 1 (or whatever `begin` answers), for motions that are no straight line.
Tween Along(Ref<Node> node, float seconds, std::function<float()> begin, Action<float> show) {
  const auto tween = Begin(node, Vec4(0), seconds);
  tween->ease = Ease::Linear;
  // The raw pointer avoids a state that owns itself through `get`. The answer of `begin` becomes
  // the end value, so under SetSpeedBased a path of length 12 at speed 4 takes 3 seconds.
  tween->get = [state = tween.get(), begin = std::move(begin)] {
    state->to.x = begin();
    return Vec4(0);
  };
  tween->set = [show = std::move(show)](const Vec4& value) { show(value.x); };
  return Tween(tween);
}

template <class F>
Tween With(const std::shared_ptr<TweenState>& state, F change) {
  if (state) change(*state);
  return Tween(state);
}

Spline CatmullRom(const std::vector<Vec3>& through) {
  Spline spline;
  for (std::size_t i = 0; i < through.size(); ++i) {
    // A sixth of the way between the neighbours, an end point standing in for its missing one: for
    // x = 0, 6, 12 the handles are 1, 2, 1.
    const Vec3 handle = (through[std::min(i + 1, through.size() - 1)] - through[i ? i - 1 : 0]) / 6.f;
    spline.points.push_back({through[i], -handle, handle});
  }
  return spline;
}

}  // namespace

Tween Tween::SetEase(Ease ease) const {
  return With(state, [&](TweenState& t) { t.ease = ease; });
}
Tween Tween::SetEase(Curve curve) const {
  return With(state, [&](TweenState& t) { t.More().curve = std::move(curve); });
}
Tween Tween::SetDelay(float seconds) const {
  return With(state, [&](TweenState& t) { t.delay = std::max(seconds, 0.f); });
}
Tween Tween::SetUnscaled(bool unscaled) const {
  return With(state, [&](TweenState& t) { t.isUnscaled = unscaled; });
}
Tween Tween::SetRelative(bool relative) const {
  return With(state, [&](TweenState& t) { t.isRelative = relative; });
}
Tween Tween::SetSpeedBased() const {
  return With(state, [&](TweenState& t) { t.isSpeedBased = true; });
}
Tween Tween::SetSnapping(bool snapping) const {
  return With(state, [&](TweenState& t) { t.isSnapping = snapping; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return With(state, [&](TweenState& t) {
    t.loops = count;
    t.isYoyo = type == LoopType::Yoyo;
  });
}

Tween Tween::OnStart(Owner owner, Action<> callback) const {
  return With(state, [&](TweenState& t) { t.More().onStart = {owner, std::move(callback)}; });
}
Tween Tween::OnUpdate(Owner owner, Action<> callback) const {
  return With(state, [&](TweenState& t) { t.More().onUpdate = {owner, std::move(callback)}; });
}
Tween Tween::OnLoop(Owner owner, Action<> callback) const {
  return With(state, [&](TweenState& t) { t.More().onLoop = {owner, std::move(callback)}; });
}
Tween Tween::OnComplete(Owner owner, Action<> callback) const {
  return With(state, [&](TweenState& t) { t.More().onComplete = {owner, std::move(callback)}; });
}

bool Tween::IsActive() const { return state && state->IsActive(); }

float Tween::Progress() const { return state ? state->progress : 0; }

void Tween::SetPaused(bool paused) const {
  if (state) state->isPaused = paused;
}

void Tween::Kill() const {
  if (state) state->isDone = true;
}

void Tween::Complete() const {
  if (!IsActive() || state->loops < 0) return;
  const auto tween = state;  // a callback may overwrite this handle
  // A time beyond any end, so delay and remaining laps are passed in one step, even when paused.
  SeekProtected(*tween, 1e30);
}

// Starts with no length, which Insert extends. Linear keeps the time line at the parts' own pace.
Sequence::Sequence(Owner target) : Tween(Begin(target, Vec4(0), 0)) {
  state->ease = Ease::Linear;
  state->More();
}

// After a 1 second Append and a 2 second Join, the next Append starts at 2.
Sequence Sequence::Append(const Tween& tween) const {
  return Insert(state->More().lastAppended = state->duration, tween);
}

Sequence Sequence::Join(const Tween& tween) const { return Insert(state->More().lastAppended, tween); }

// The part's length is read here, so its delay and loops must be set before. Parts with equal
// starts keep their order of insertion.
Sequence Sequence::Insert(float time, const Tween& tween) const {
  if (!tween.state) return *this;
  tween.state->isPart = true;
  auto& parts = state->More().parts;
  parts.insert(std::ranges::upper_bound(parts, time, {}, &TweenState::Extras::Part::start),
               {time, tween.state});
  state->duration = std::max(state->duration, time + tween.state->TotalTime());
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  state->More().lastAppended = state->duration;
  state->duration += seconds;
  return *this;
}

// Leaves lastAppended alone, so a Join after it still starts with the part appended before.
Sequence Sequence::AppendCallback(Action<> callback) const {
  return InsertCallback(state->duration, std::move(callback));
}

Sequence Sequence::InsertCallback(float time, Action<> callback) const {
  return Insert(time, tween::DelayedCall(state->target, 0, std::move(callback)));
}

namespace tween {

Tween To(Owner target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end,
         float seconds) {
  const auto tween = Begin(target, end, seconds);
  tween->get = std::move(get);
  tween->set = std::move(set);
  return Tween(tween);
}

Tween Value(Owner target, float from, float to, float seconds, Action<float> set) {
  return To(
      target, [from] { return Vec4(from, 0, 0, 0); },
      [set = std::move(set)](const Vec4& value) { set(value.x); }, {to, 0, 0, 0}, seconds);
}

Tween ColorTo(Owner target, std::function<Color()> get, Action<Color> set, Color end, float seconds) {
  return To(
      target, [get = std::move(get)] { return std::bit_cast<Vec4>(get()); },
      [set = std::move(set)](const Vec4& value) { set(std::bit_cast<Color>(value)); },
      std::bit_cast<Vec4>(end), seconds);
}

// The wait is the duration itself; even with 0 seconds the callback comes in a tween phase, not at
// once.
Tween DelayedCall(Owner owner, float seconds, Action<> callback) {
  return Tween(Begin(owner, Vec4(0), seconds)).OnComplete(owner, std::move(callback));
}

Tween Move(Ref<Node> node, Vec3 worldPosition, float seconds, int axes) {
  Node* moved = &*node;
  const auto tween = Begin(node, Vec4(worldPosition, 0), seconds);
  tween->axes = static_cast<std::uint8_t>(axes);
  tween->get = [moved] { return Vec4(moved->Position(), 0); };
  tween->set = [moved, axes](const Vec4& value) {
    const glm::bvec3 isMoved(axes & AxisX, axes & AxisY, axes & AxisZ);
    // Other axes are read afresh each time, so a tween moving them is not undone.
    moved->SetPosition(axes == AllAxes ? Vec3(value) : glm::mix(moved->Position(), Vec3(value), isMoved));
  };
  return Tween(tween);
}

Tween LocalMove(Ref<Node> node, Vec3 position, float seconds, int axes) {
  return OfVector(node, &Node::localPosition, position, seconds, axes);
}

Tween Scale(Ref<Node> node, Vec3 scale, float seconds, int axes) {
  return OfVector(node, &Node::localScale, scale, seconds, axes);
}

Tween Rotate(Ref<Node> node, Vec3 degrees, float seconds) {
  return OfVector(node, &Node::localEuler, degrees, seconds, AllAxes);
}

Tween Jump(Ref<Node> node, Vec3 worldPosition, float height, int jumps, float seconds) {
  const auto start = std::make_shared<Vec3>();
  return Along(
      node, seconds, [=] { return *start = node->Position(), 1.f; },
      [=](float t) {
        // With 2 jumps, t = 0.25 gives hop 0.5 and the full height; at 0.5 and 1 hop is 0 and the
        // node is down.
        const float hop = glm::fract(t * static_cast<float>(std::max(jumps, 1)));
        node->SetPosition(Lerp(*start, worldPosition, t) + Vec3(0, 4 * height * hop * (1 - hop), 0));
      });
}

Tween Shake(Ref<Node> node, float seconds, Vec3 strength, int vibrato) {
  const int count = std::max(static_cast<int>(static_cast<float>(vibrato) * seconds), 2);
  // The first and the last two stay zero, so the shake begins and ends at rest and index + 1 is
  // valid even at along = count.
  std::vector<Vec3> offsets(count + 2, Vec3(0));
  float angle = Random::Cosmetic().Range(0.f, 360.f);
  for (int i = 1; i < count; ++i) {
    angle += 180 + Random::Cosmetic().Range(-90.f, 90.f);
    const float fade = 1 - static_cast<float>(i - 1) / static_cast<float>(count);
    offsets[i] = FromEuler({0, 0, angle}) * Vec3(fade, 0, 0) * strength;
  }
  // Only the change of offset is applied, so shakes that overlap still end where they began.
  const auto applied = std::make_shared<Vec3>(0);
  return Along(
      node, seconds, [count] { return static_cast<float>(count); },
      [=](float along) {
        const int index = std::clamp(static_cast<int>(along), 0, count);
        const Vec3 offset = Lerp(offsets[index], offsets[index + 1], along - static_cast<float>(index));
        node->localPosition += offset - std::exchange(*applied, offset);
      });
}

Tween Path(Ref<Node> node, std::vector<Vec3> waypoints, float seconds) {
  const auto spline = std::make_shared<Spline>();
  // Runs once, when the delay is over, so the path starts from where the node is by then.
  const auto begin = [=]() mutable {
    if (waypoints.empty() || waypoints.front() != node->Position())
      waypoints.insert(waypoints.begin(), node->Position());
    *spline = CatmullRom(waypoints);
    return spline->Length();
  };
  return Along(node, seconds, begin,
               [=](float distance) { node->SetPosition(spline->PointAt(spline->Advance(0, distance))); })
      .SetEase(Ease::OutQuad);
}

void Kill(Owner target) {
  for (const auto& tween : playing) tween->isDone |= tween->target == target && !tween->isPart;
}

// Walks by index, as the callbacks may add tweens to the list. Parts are left to their sequence.
void Complete(Owner target) {
  for (std::size_t i = 0, count = playing.size(); i < count; ++i) {
    if (playing[i]->target == target && !playing[i]->isPart) Tween(playing[i]).Complete();
  }
}

int PlayingCount() {
  return static_cast<int>(
      std::ranges::count(playing, false, [](const auto& tween) { return tween->isDone; }));
}

void KillAll() {
  for (const auto& tween : playing) tween->isDone = true;
}

}  // namespace tween

}  // namespace engine
