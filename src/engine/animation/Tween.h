#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/base/Ref.h"
#include "engine/signals/Event.h"

namespace engine {

class Node;

namespace detail {
struct TweenState;
}

enum class LoopType { Restart, Yoyo };
enum Axes { AxisX = 1, AxisY = 2, AxisZ = 4, AllAxes = 7 };

// A value on its way somewhere: tween::Scale(node, Vec3(1), 0.3f).SetEase(Ease::OutBack).OnComplete(...).
// It plays from the next tween phase, reads its starting value when its delay is over, runs on while its
// target is inactive and ends silently when the target is destroyed. Dropping the handle does not stop it.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenState> state) : state(std::move(state)) {}

  Tween SetEase(Ease ease) const;  // OutQuad by default, but Linear for a sequence
  Tween SetEase(Curve curve) const;
  Tween SetDelay(float seconds) const;
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;  // -1 is for ever
  Tween SetUnscaled(bool unscaled = true) const;
  Tween SetRelative(bool relative = true) const;  // the end value is an offset from the start
  Tween SetSpeedBased() const;                    // the duration is a speed, in units a second
  Tween SetSnapping(bool snapping = true) const;  // to whole numbers

  // Each replaces the callback before it.
  Tween OnStart(Owner owner, Action<> callback) const;
  Tween OnUpdate(Owner owner, Action<> callback) const;
  Tween OnLoop(Owner owner, Action<> callback) const;
  Tween OnComplete(Owner owner, Action<> callback) const;

  // All harmless on an empty or finished tween.
  bool IsActive() const;
  float Progress() const;  // through the current loop, from 0 to 1, before easing
  void SetPaused(bool paused) const;
  void Kill() const;      // no callbacks
  void Complete() const;  // jumps to the end now, with callbacks; nothing for an endless one

 protected:
  friend class Sequence;
  std::shared_ptr<detail::TweenState> state;
};

// Tweens on one time line. A tween that is put in must be new, and is from then on played by the sequence.
class Sequence : public Tween {
 public:
  explicit Sequence(Owner target);

  Sequence Append(const Tween& tween) const;
  Sequence Join(const Tween& tween) const;  // starts with the part appended last
  Sequence Insert(float time, const Tween& tween) const;
  Sequence AppendInterval(float seconds) const;
  // These callbacks belong to the sequence's target.
  Sequence AppendCallback(Action<> callback) const;
  Sequence InsertCallback(float time, Action<> callback) const;
};

namespace tween {

// The general form: up to four numbers, read once and written every frame.
Tween To(Owner target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end,
         float seconds);
Tween Value(Owner target, float from, float to, float seconds, Action<float> set);
Tween ColorTo(Owner target, std::function<Color()> get, Action<Color> set, Color end, float seconds);
Tween DelayedCall(Owner owner, float seconds, Action<> callback);

// Axes that are left out are not touched, so several tweens can share one node.
Tween Move(Ref<Node> node, Vec3 worldPosition, float seconds, int axes = AllAxes);
Tween LocalMove(Ref<Node> node, Vec3 position, float seconds, int axes = AllAxes);
Tween Scale(Ref<Node> node, Vec3 scale, float seconds, int axes = AllAxes);
// Turns the local angles by plain interpolation, so 720 is two turns.
Tween Rotate(Ref<Node> node, Vec3 degrees, float seconds);
Tween Jump(Ref<Node> node, Vec3 worldPosition, float height, int jumps, float seconds);
// Dies away and leaves the local position as it was. Vibrato is in shakes a second.
Tween Shake(Ref<Node> node, float seconds, Vec3 strength, int vibrato = 10);
// From where the node is, through the world points on a Catmull-Rom curve, at an even speed.
Tween Path(Ref<Node> node, std::vector<Vec3> waypoints, float seconds);

// The target is what the tween was made for: the node, for the tweens above that take one.
void Kill(Owner target);
void Complete(Owner target);
void KillAll();
int PlayingCount();  // of the tweens that have not ended

}  // namespace tween

}  // namespace engine
