#include "engine/input/Input.h"

#include <bitset>

#include "engine/input/Pointer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// The wheel's two fingers, in screen heights: how far each is from the mouse, and moves for a notch.
constexpr float pinchReach = 0.2f;
constexpr float pinchStep = 0.025f;
constexpr int mouseFinger = 0;
constexpr int pinchFinger = -1;  // and the one below it
// A touchpad's pinch, in screen heights that each finger moves for the whole width of the pad.
constexpr float padPinchReach = 0.5f;

template <size_t Count>
struct Switches {
  // Returns false, changing nothing, if the switch has already flipped in this frame.
  bool Set(size_t index, bool down) {
    if (held[index] == down) return true;
    if (pressed[index] || released[index]) return false;
    held[index] = down;
    (down ? pressed : released).set(index);
    return true;
  }

  void NextFrame() { pressed = released = {}; }

  std::bitset<Count> held, pressed, released;
};

// Each Take returns false for an event that has to wait for the next frame.
struct Devices {
  bool Take(const MouseMoved& event) {
    if (event.position == mouse) return true;
    // A press or a release is seen where it happened.
    if (buttons.pressed.any() || buttons.released.any()) return false;
    mouseDelta += event.position - mouse;
    mouse = event.position;
    return true;
  }

  bool Take(const ButtonChanged& event) { return buttons.Set(size_t(event.button), event.down); }

  bool Take(const WheelTurned& event) {
    wheel += event.notches;
    return true;
  }

  bool Take(const PadPinched& event) {
    padPinch += event.distance;
    return true;
  }

  bool Take(const KeyChanged& event) {
    // A modifier stays down for the frame of the keys that were struck with it.
    const bool isModifier = event.key >= Key::Shift && event.key <= Key::Alt;
    if (isModifier && !typing.empty()) return false;
    if (!keys.Set(size_t(event.key), event.down)) return false;
    if (event.down && !isModifier) typing.emplace_back(event);
    return true;
  }

  bool Take(const TextTyped& event) {
    typing.emplace_back(event);
    return true;
  }

  bool Take(const Touch& event) {
    const auto known = std::ranges::find(fingers, event.finger, &Touch::finger);
    if (known == fingers.end()) {
      if (event.phase == TouchPhase::Began) fingers.push_back(event);
      return true;
    }
    if (known->phase != TouchPhase::Stationary && known->phase != TouchPhase::Moved) return false;
    *known = {event.finger, event.phase, event.position, known->delta + event.position - known->position};
    return true;
  }

  void NextFrame() {
    buttons.NextFrame();
    keys.NextFrame();
    mouseDelta = wheel = Vec2(0);
    padPinch = 0;
    typing.clear();
    touches.clear();
    std::erase_if(fingers, [](const Touch& touch) { return touch.phase >= TouchPhase::Ended; });
    for (Touch& touch : fingers) touch = {touch.finger, TouchPhase::Stationary, touch.position};
  }

  void ListTouches() {
    constexpr auto left = size_t(MouseButton::Left);
    if (buttons.pressed[left]) {
      touches.push_back({mouseFinger, TouchPhase::Began, mouse});
    } else if (buttons.released[left]) {
      touches.push_back({mouseFinger, TouchPhase::Ended, mouse, mouseDelta});
    } else if (buttons.held[left]) {
      touches.push_back({mouseFinger, mouseDelta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved,
                         mouse, mouseDelta});
    }
    touches.insert(touches.end(), fingers.begin(), fingers.end());
    if (touches.empty()) ListRightButton();
    // Only a wheel or a pinch asks what lies under the pointer, which costs a walk of the whole scene.
    if (touches.empty() && (wheel.y != 0 || padPinch != 0) && !Pointer::IsOverUi(mouse)) {
      if (wheel.y != 0) {
        ListPinch(wheel.y * pinchStep);
      } else {
        ListPinch(padPinch * padPinchReach);
      }
    }
  }

  void ListRightButton() {
    constexpr auto right = size_t(MouseButton::Right);
    if (buttons.pressed[right]) {
      touches.push_back({Input::RightButtonFinger, TouchPhase::Began, mouse});
    } else if (buttons.released[right]) {
      touches.push_back({Input::RightButtonFinger, TouchPhase::Ended, mouse, mouseDelta});
    } else if (buttons.held[right]) {
      touches.push_back({Input::RightButtonFinger,
                         mouseDelta == Vec2(0) ? TouchPhase::Stationary : TouchPhase::Moved, mouse,
                         mouseDelta});
    }
  }

  // Each finger moves by `amount` screen heights.
  void ListPinch(float amount) {
    const Vec2 across(Screen::Size().y, 0);
    const Vec2 step = across * std::clamp(amount, -pinchReach, pinchReach);
    touches.push_back({pinchFinger, TouchPhase::Moved, mouse + across * pinchReach, step});
    touches.push_back({pinchFinger - 1, TouchPhase::Moved, mouse - across * pinchReach, -step});
  }

  std::deque<InputEvent> queue;
  Switches<3> buttons;
  Switches<128> keys;
  Vec2 mouse{-1};
  Vec2 mouseDelta{0};
  Vec2 wheel{0};
  float padPinch = 0;
  std::vector<InputEvent> typing;
  std::vector<Touch> fingers;
  std::vector<Touch> touches;
};

Devices devices;

}  // namespace

std::span<const Touch> Input::Touches() { return devices.touches; }

Vec2 Input::MousePosition() { return devices.mouse; }
Vec2 Input::MouseDelta() { return devices.mouseDelta; }
Vec2 Input::Wheel() { return devices.wheel; }

bool Input::IsHeld(MouseButton button) { return devices.buttons.held[size_t(button)]; }
bool Input::WasPressed(MouseButton button) { return devices.buttons.pressed[size_t(button)]; }
bool Input::WasReleased(MouseButton button) { return devices.buttons.released[size_t(button)]; }
bool Input::IsHeld(Key key) { return devices.keys.held[size_t(key)]; }
bool Input::WasPressed(Key key) { return devices.keys.pressed[size_t(key)]; }
bool Input::WasReleased(Key key) { return devices.keys.released[size_t(key)]; }

std::span<const InputEvent> Input::Typing() { return devices.typing; }

void Input::Consume(Key key) { devices.keys.pressed.reset(size_t(key)); }

void Input::Post(InputEvent event) { devices.queue.push_back(std::move(event)); }

bool Input::HasPendingEvents() { return !devices.queue.empty(); }

void Input::Advance() {
  devices.NextFrame();
  const auto take = [](const auto& event) { return devices.Take(event); };
  while (HasPendingEvents() && std::visit(take, devices.queue.front())) devices.queue.pop_front();
  devices.ListTouches();
}

void Input::Reset() { devices = {}; }

}  // namespace engine
