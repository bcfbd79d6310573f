#pragma once

#include "engine/base/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class MouseButton { Left, Right, Middle };

// Escape is a phone's back key. Letters and digits are KeyFor('a') and the like.
enum class Key {
  Escape,
  Enter,
  Tab,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Shift,
  LeftShift,  // also reported as Shift
  Control,
  Alt,
  Space = ' '
};

constexpr Key KeyFor(char lowerCase) { return static_cast<Key>(lowerCase); }

// Positions are screen pixels from the bottom-left corner.
struct Touch {
  int finger = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0};
  Vec2 delta{0};  // since the frame before
};

// Things that happen to the devices.
struct MouseMoved {
  Vec2 position;
};
struct ButtonChanged {
  MouseButton button;
  bool down;
};
struct WheelTurned {
  Vec2 notches;
};
// Two fingers on a touchpad moved apart (more) or together (less), in fractions of the pad.
struct PadPinched {
  float distance;
};
struct KeyChanged {
  Key key;
  bool down;
};
struct TextTyped {
  std::string text;
  bool provisional = false;  // still being composed in the system's input method
};
// The first finger is the mouse; a Touch reports any further one.
using InputEvent =
    std::variant<MouseMoved, ButtonChanged, WheelTurned, PadPinched, KeyChanged, TextTyped, Touch>;

// The state of the devices in this frame. The left mouse button is a finger, and the wheel or a touchpad's
// pinch, away from the UI, two fingers that pinch. The right button, while the left is up, is a finger of its
// own, RightButtonFinger, for those who drag with it. To react to presses on an object, see
// PointerHandlers.h.
class Input {
 public:
  static constexpr int RightButtonFinger = -3;

  static std::span<const Touch> Touches();
  static int TouchCount() { return int(Touches().size()); }

  static Vec2 MousePosition();
  static Vec2 MouseDelta();
  static Vec2 Wheel();

  static bool IsHeld(MouseButton button);
  static bool WasPressed(MouseButton button);
  static bool WasReleased(MouseButton button);
  static bool IsHeld(Key key);
  static bool WasPressed(Key key);
  static bool WasReleased(Key key);

  // The KeyChanged (repeats included) and TextTyped events of this frame, in order.
  static std::span<const InputEvent> Typing();
  // Hides a key's press from whoever asks later in this frame.
  static void Consume(Key key);

  // Queues an event. A press and its release always fall in different frames.
  static void Post(InputEvent event);
  static bool HasPendingEvents();
  // Takes in the queued events. The loop does this at the start of a frame.
  static void Advance();
  static void Reset();
};

}  // namespace engine
