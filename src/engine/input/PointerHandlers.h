#pragma once

#include "engine/base/Ref.h"
#include "engine/input/Input.h"

namespace engine {

class Node;

struct PointerEvent {
  MouseButton button = MouseButton::Left;  // a finger is the left button
  Vec2 position{0};                        // screen pixels from the bottom-left corner
  Vec2 delta{0};                           // since the frame before; for the wheel, its notches
  Vec2 pressPosition{0};
  Ref<Node> hit;  // what was pressed: the handler's own node or one below it
};

// A component hears the pointer by also deriving from some of these. The UI takes a touch first,
// then colliders. From what was hit, each kind of event climbs to the nearest node that has an
// enabled handler of that kind, and reaches all such handlers there.

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent& event) {}
  // Every later frame of the press, whether or not the pointer moves.
  virtual void OnPointerHeld(const PointerEvent& event) {}
  // The press is over: released anywhere, or taken over by another node's drag.
  virtual void OnPointerUp(const PointerEvent& event) {}
  // After OnPointerUp, if released over the node that was pressed.
  virtual void OnPointerClick(const PointerEvent& event) {}

 protected:
  ~PressHandler() = default;
};

class DragHandler {
 public:
  virtual void OnDragBegin(const PointerEvent& event) {}
  // Every frame from the one in which the drag began.
  virtual void OnDrag(const PointerEvent& event) {}
  virtual void OnDragEnd(const PointerEvent& event) {}

 protected:
  ~DragHandler() = default;
};

class HoverHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent& event) {}
  virtual void OnPointerExit(const PointerEvent& event) {}

 protected:
  ~HoverHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent& event) = 0;

 protected:
  ~WheelHandler() = default;
};

// For components of the node that becomes, or stops being, Pointer::Selected().
class SelectHandler {
 public:
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

 protected:
  ~SelectHandler() = default;
};

}  // namespace engine
