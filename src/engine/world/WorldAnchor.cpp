/*
 * Projects a world point to the screen each frame and places the node there, through its canvas if
 * it has one. ScreenPoint yields nothing without a camera or once a target is lost, and Follow
 * then leaves the node in place.
 */
#include "engine/world/WorldAnchor.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_COMPONENT(WorldAnchor);

void WorldAnchor::Fields(Archive& a) {
  a("target", target);
  a("offset", offset);
  a("point", point);
  a("camera", camera);
  a("margin", margin);
  hadTarget = bool(target);
}

void WorldAnchor::OnEnable() {
  hadTarget = hadTarget || bool(target);
  Follow();
}

std::optional<Vec2> WorldAnchor::ScreenPoint() const {
  const Ref<Camera> view = camera ? camera : Camera::Main();
  if (!view || (hadTarget && !target)) return std::nullopt;
  return view->WorldToScreen((target ? target->Position() : point) + offset);
}

void WorldAnchor::Follow() {
  // Remembers that a target was ever set; otherwise losing it would send the node to the fixed
  // point.
  hadTarget = hadTarget || bool(target);
  const std::optional<Vec2> screen = ScreenPoint();
  const Vec2 size = Screen::Size();
  const Vec2 slack = size * margin;
  isOnScreen = screen && screen->x >= -slack.x && screen->y >= -slack.y && screen->x <= size.x + slack.x &&
               screen->y <= size.y + slack.y;
  if (!screen) return;
  const Ref<Canvas> canvas = Canvas::Of(*node);
  node->SetPosition(canvas ? canvas->ScreenToWorld(*screen) : Vec3(*screen, 0));
}

}  // namespace engine
