#pragma once

#include <memory>
#include <span>

#include "engine/scene/Node.h"

namespace engine {

// The one place that calls components back, and so the one place that decides the order.
class Lifecycle {
 public:
  // Injects held nodes, then wakes and enables what is active.
  static void Release(std::span<Node* const> roots);
  static void Release(Node& root);
  static void Inject(Component& component);

  // Bring the callbacks in line with the flags, after one has changed.
  static void Refresh(Node& root);
  static void Refresh(Component& component);

  static void Start();
  static void Update();
  static void LateUpdate();

  static void DestroyLater(Node& node);
  static void DestroyLater(Component& component);
  // All are disabled before any is destroyed, and all hear of it before any Ref goes empty.
  static void DestroyNow(std::span<Node* const> roots);
  // Keeps the memory until FinishFrame, for the callers that are still on the stack. What an unloading
  // scene buries, which nothing sees any more, is freed a node at a time at the ends of frames, in what each
  // leaves spare of its sixtieth of a second.
  static void Bury(std::unique_ptr<Object> object);
  static void FinishFrame();
  static bool IsFreeingUnloaded();
  // Frees it all now, as the engine's shut-down does.
  static void FreeUnloaded();

  // An error in the callback is logged with the component and the callback's name, and goes no further.
  template <class... Args>
  static void Call(Component& component, void (Component::*callback)(Args...), std::string_view name,
                   std::type_identity_t<Args>... args) {
    try {
      (component.*callback)(args...);
    } catch (...) {
      Report(component, name);
    }
  }

 private:
  static void Report(Component& component, std::string_view callback);
  static void Refresh(std::span<Node* const> roots);
  static void UpdateActivity(Node& node);
  static void Wake(Component& component);
  static void Finalize(Component& component);
  static void RunList(std::vector<Ref<Component>>& list, bool Component::* wants, bool Component::* isListed,
                      void (Component::*callback)(), std::string_view name);
  static void DestroyNow(Component& component);
  static void End(Component& component);
  static void FreeUnloadedWithinFrame();
};

}  // namespace engine
