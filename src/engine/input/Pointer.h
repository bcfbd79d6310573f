#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/signals/Event.h"

namespace engine {

// Turns the mouse, or the first finger, into calls of the handlers in PointerHandlers.h.
class Pointer {
 public:
  // The node of the topmost piece of UI that takes touches there.
  static Ref<Node> UiAt(Vec2 screenPoint);
  static bool IsOverUi(Vec2 screenPoint) { return bool(UiAt(screenPoint)); }
  static bool IsOverUi() { return IsOverUi(Input::MousePosition()); }
  // What a press there would land on, front first: a piece of UI, or else colliders.
  static std::vector<Ref<Node>> HitsAt(Vec2 screenPoint);

  // The control that was pressed last. A press anywhere else clears it.
  static Ref<Node> Selected();
  static void Select(Ref<Node> node);

  // Every press, before its handlers hear of it. `hit` is empty when it landed on nothing.
  static Event<const PointerEvent&>& Pressed();

  // While off, presses reach no handler. Input still reports them.
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};

}  // namespace engine
