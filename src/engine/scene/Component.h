#pragma once

#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/Time.h"
#include "engine/injection/Inject.h"
#include "engine/records/Archive.h"
#include "engine/routines/Routine.h"
#include "engine/signals/Event.h"

namespace engine {

class Node;

// A clip's event on its way to a node's components:
//   void Events(engine::AnimationEvent& e) override { e("OnStartFall", [this] { StartFall(); }); }
struct AnimationEvent {
  // The handler takes the event's number, or nothing.
  template <class F>
  void operator()(std::string_view handles, F&& handler) {
    if (handles != name) return;
    if constexpr (std::is_invocable_v<F, int>) {
      handler(number);
    } else {
      handler();
    }
  }

  std::string_view name;
  int number = 0;
};

// A piece of behaviour on a node. Its life: create, fields, inject, wake, enable; start before its first
// update, never inside the creating call; updates; disable, destroy. It wakes when its node is first
// active. An error in a callback is logged and ends only that callback.
class Component : public Object {
 public:
  Component() : Object(Outright{}) {}

  // What templates may set and clips may animate. Define it in the .cpp when it names a Ref or an asset.
  virtual void Fields(Archive&) {}
  virtual void Events(AnimationEvent&) {}
  // A template, a copy or a clip has written fields directly.
  virtual void OnFieldsChanged() {}

  bool IsEnabled() const { return isEnabled; }
  bool IsActiveAndEnabled() const { return isRunning; }
  void SetEnabled(bool enabled);

  // Removes this component, not its node, at the end of the frame.
  void DestroyComponent();

  // The routine ends when the node is deactivated. On an inactive node it never starts.
  RoutineHandle Run(Routine routine);
  void StopAllRoutines() { routines.Renew(); }

  int InstanceId() const { return instanceId; }
  TypeId ComponentType() const { return componentType; }
  // Whether drawing and picking ask it anything: true of every visual, enabled or not.
  bool IsDrawn() const { return isDrawn; }

  // Never null from OnCreate on. To keep it beyond this component's life, hold it as a Ref<Node>.
  Node* node = nullptr;

 protected:
  struct Drawn {};
  explicit Component(Drawn) : isDrawn(true) {}

  // Before fields are read: the place to add the components that this one cannot do without.
  virtual void OnCreate() {}
  virtual void OnAwake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}  // only if it has woken

  // These reach woken components on active nodes.
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnApplicationQuit() {}

  // The node or an ancestor was given another parent. For a descendant the local pose is always kept.
  virtual void OnParentChanged(bool keptWorldPose) {}
  virtual void OnChildrenChanged() {}  // a child came, went, moved among its siblings or was (de)activated

 private:
  friend class Node;
  friend class Lifecycle;
  friend class Application;

  // A component that does not override these is taken off the list, and costs nothing a frame.
  virtual void OnUpdate() { wantsUpdate = false; }
  virtual void OnLateUpdate() { wantsLateUpdate = false; }

  // Drawing reads these of every component it passes: they share the object's first cache line.
  bool isDrawn = false;
  bool isEnabled = true;
  detail::Dependencies dependencies;
  Lifetime routines{Lifetime::Unlisted{}};
  TypeId componentType = nullptr;
  int instanceId = 0;
  bool isAwake = false;
  bool isRunning = false;  // between OnEnable and OnDisable
  bool isStarted = false;
  bool isDestroyed = false;
  bool wantsUpdate = true;
  bool wantsLateUpdate = true;
  bool isListedForUpdate = false;
  bool isListedForLateUpdate = false;
  std::uint32_t objectSize = 0;  // of the whole object, whose owners end when it is destroyed
};

}  // namespace engine
