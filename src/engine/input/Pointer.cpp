/*
 * On each input phase this advances Input, updates hover and wheel, then takes each mouse button
 * through press, hold and release. A press remembers the nodes it found at its start, and its
 * later events go to those rather than to whatever the pointer has reached since. Hit-testing
 * walks the UI from the top down and asks the colliders only where no UI takes the touch. Handlers
 * run in the midst of this and may change the selection or switch the pointer off, so the order of
 * storing state and calling them matters.
 */
#include "engine/input/Pointer.h"

#include "engine/Loop.h"
#include "engine/input/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// How far a press must move to become a drag, in screen heights.
constexpr float dragThreshold = 0.012f;

template <class Handler>
Handler* Listening(Component& component) {
  // Handler classes do not derive from Component, so this casts sideways to another base of the
  // same object.
  return component.IsActiveAndEnabled() ? dynamic_cast<Handler*>(&component) : nullptr;
}

// The nearest node, from this one up, that has such a handler.
template <class Handler>
Ref<Node> Receiver(Ref<Node> node) {
  const auto listens = [](const auto& component) { return Listening<Handler>(*component) != nullptr; };
  while (node && std::ranges::none_of(node->ComponentList(), listens)) node = node->Parent();
  return node;
}

template <class Handler, class... Args>
void Send(Ref<Node> node, void (Handler::*method)(const Args&...), const Args&... args) {
  // By index, since a handler may add components or destroy the node.
  for (size_t i = 0; node && i < node->ComponentList().size(); ++i) {
    if (Handler* handler = Listening<Handler>(*node->ComponentList()[i]))
      Protect([&] { (handler->*method)(args...); });
  }
}

// One mouse button, from its press to its release.
class Press {
 public:
  void Begin(MouseButton button) {
    const Vec2 position = Input::MousePosition();
    const std::vector<Ref<Node>> hits = Pointer::HitsAt(position);
    event = {button, position, Vec2(0), position, hits.empty() ? nullptr : hits.front()};
    // Deselecting comes before OnPointerDown, so a handler that selects its own node there keeps
    // it. Pressing a child with no press handler of its own counts as pressing the selected
    // parent.
    if (button == MouseButton::Left && Pointer::Selected() != Receiver<PressHandler>(event.hit))
      Pointer::Select(nullptr);
    Pointer::Pressed().FireProtected(event);

    pressed = ReceiversOf(hits);
    // Only the front hit can start a drag, even when colliders behind it also receive the press.
    dragged = Receiver<DragHandler>(event.hit);
    for (const Ref<Node>& node : pressed) Send(node, &PressHandler::OnPointerDown, event);
  }

  void Hold() {
    event.position = Input::MousePosition();
    event.delta = Input::MouseDelta();
    // Measured from where the press began, not per frame, so slow movement adds up. On a screen
    // 1000 pixels high, the drag starts beyond 12 pixels.
    if (dragged && !isDragging &&
        glm::distance(event.position, event.pressPosition) > dragThreshold * Screen::Size().y)
      BeginDrag();
    if (isDragging) Send(dragged, &DragHandler::OnDrag, event);
    for (const Ref<Node>& node : pressed) Send(node, &PressHandler::OnPointerHeld, event);
  }

  void End(bool mayClick) {
    // Looked up before any OnPointerUp runs, so what those handlers move or hide does not decide
    // who is clicked.
    const std::vector<Ref<Node>> under =
        mayClick ? ReceiversOf(Pointer::HitsAt(event.position)) : std::vector<Ref<Node>>();
    for (const Ref<Node>& node : pressed) {
      Send(node, &PressHandler::OnPointerUp, event);
      if (std::ranges::count(under, node) > 0) Send(node, &PressHandler::OnPointerClick, event);
    }
    if (isDragging) Send(dragged, &DragHandler::OnDragEnd, event);
  }

 private:
  static std::vector<Ref<Node>> ReceiversOf(const std::vector<Ref<Node>>& hits) {
    std::vector<Ref<Node>> receivers;
    for (const Ref<Node>& hit : hits) {
      const Ref<Node> receiver = Receiver<PressHandler>(hit);
      // Two hits below one handler node give that node once, so it hears a press once.
      if (receiver && std::ranges::count(receivers, receiver) == 0) receivers.push_back(receiver);
    }
    return receivers;
  }

  // A button in a list lets go once the list is dragged.
  void BeginDrag() {
    isDragging = true;
    // The dragged node, if it also took the press, stays in the list and can still be clicked at
    // the end.
    std::erase_if(pressed, [&](const Ref<Node>& node) {
      if (node != dragged) Send(node, &PressHandler::OnPointerUp, event);
      return node != dragged;
    });
    Send(dragged, &DragHandler::OnDragBegin, event);
  }

  PointerEvent event;
  std::vector<Ref<Node>> pressed;
  Ref<Node> dragged;
  bool isDragging = false;
};

struct State {
  // Indexed by MouseButton, so the size must cover its values.
  std::array<std::optional<Press>, 3> presses;
  Ref<Node> hovered;
  Ref<Node> selected;
  bool isEnabled = true;
};

State state;

void FollowButton(MouseButton button) {
  std::optional<Press>& press = state.presses[size_t(button)];
  if (press) {
    if (state.isEnabled) press->Hold();
    // The flag is read again because a handler in Hold may have cleared it; the press then ends
    // without a click. The slot is emptied before End calls any handler.
    if (!state.isEnabled || !Input::IsHeld(button)) std::exchange(press, std::nullopt)->End(state.isEnabled);
  } else if (state.isEnabled && Input::WasPressed(button)) {
    press.emplace().Begin(button);
  }
}

void FollowHoverAndWheel() {
  // UiAt rebuilds the draw list, so a resting mouse skips it.
  if (!state.isEnabled || (Input::MouseDelta() == Vec2(0) && Input::Wheel() == Vec2(0))) return;
  PointerEvent event{.position = Input::MousePosition(),
                     .delta = Input::MouseDelta(),
                     .hit = Pointer::UiAt(Input::MousePosition())};

  const Ref<Node> hovered = Receiver<HoverHandler>(event.hit);
  if (hovered != state.hovered) {
    Send(std::exchange(state.hovered, hovered), &HoverHandler::OnPointerExit, event);
    Send(hovered, &HoverHandler::OnPointerEnter, event);
  }
  event.delta = Input::Wheel();
  if (event.delta != Vec2(0)) Send(Receiver<WheelHandler>(event.hit), &WheelHandler::OnWheel, event);
}

[[maybe_unused]] const bool hooked = [] {
  // Advance goes first, since the other steps read the frame's state that it sets up.
  Loop::On(Phase::Input).Subscribe(Owner::Forever(), [] {
    Input::Advance();
    FollowHoverAndWheel();
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
      FollowButton(button);
  });
  Loop::On(Phase::Shutdown).Subscribe(Owner::Forever(), [] {
    Input::Reset();
    state = {};
  });
  return true;
}();

}  // namespace

Ref<Node> Pointer::UiAt(Vec2 screenPoint) {
  static DrawList list;
  list.Build(DrawList::Purpose::Picking);
  for (size_t i = list.Steps().size(); i-- > 0;) {
    const DrawList::Step& step = list.Steps()[i];
    const Brush& brush = step.item->brush;
    if (!brush.touchable || (brush.clip && !brush.clip->Contains(screenPoint))) continue;
    // The clip is tested in screen pixels, but the visual judges the point in its own space, so
    // the whole transform is undone first.
    const std::optional<Vec2> local = Unproject(list.WorldToScreen(step) * brush.toWorld, screenPoint);
    if (local && step.item->visual->TakesTouchAt(*local)) return step.item->visual->node;
  }
  return nullptr;
}

std::vector<Ref<Node>> Pointer::HitsAt(Vec2 screenPoint) {
  if (const Ref<Node> ui = UiAt(screenPoint)) return {ui};
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return {};

  std::vector<Ref<Node>> nodes;
  for (const Collider::Hit& hit : Collider::RaycastAll(camera->ScreenToRay(screenPoint))) {
    nodes.emplace_back(hit.collider->node);
    // The collider that stops the touch is itself included: two that pass touches and a third that
    // does not give three nodes.
    if (!hit.collider->passesTouches) break;
  }
  return nodes;
}

Ref<Node> Pointer::Selected() { return state.selected; }

void Pointer::Select(Ref<Node> node) {
  if (node == state.selected) return;
  Send(std::exchange(state.selected, node), &SelectHandler::OnDeselect);
  // OnDeselect may itself select another node. That inner call has then told its node already, so
  // this one stays silent.
  if (node == state.selected) Send(node, &SelectHandler::OnSelect);
}

Event<const PointerEvent&>& Pointer::Pressed() {
  // Made on first use, so it is ready even for subscribers in other files' static initialisation.
  static Event<const PointerEvent&> event;
  return event;
}

// A press under way is ended by the next FollowButton, not here.
void Pointer::SetEnabled(bool enabled) { state.isEnabled = enabled; }

bool Pointer::IsEnabled() { return state.isEnabled; }

}  // namespace engine
