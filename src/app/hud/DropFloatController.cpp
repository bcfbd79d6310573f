/*
 * Moves an icon between two places on a curved path and hands it to the callback on arrival.
 * Terminals enter themselves in a shared map when they start, so a flight can name a counter by
 * its type only after that counter has started.
 */
#include "app/hud/DropFloatController.h"

#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace quimbrell {

using engine::Vec3;

ENGINE_COMPONENT(DropFloatTerminal);

void DropFloatTerminal::OnStart() {
  if (auto& registered = DropFloatController::Terminals[Type]; !registered) registered = this;
}

DropFloatController::Place::Place(DropFloatTerminalType type) : node(Terminals[type]->node) {}

void DropFloatController::Play(Place start, Place end, NodeRef flown, float duration,
                               engine::Action<NodeRef> callback) {
  const Vec3 from = start.node->Position();
  const Vec3 to = end.node->Position();
  const Vec3 middle = (from + to) / 2.f;
  // The bow lies a quarter of the way along in x but three quarters in y, which bends the path:
  // from (0, 0) to (8, 4) it is (2, 3), off the straight line's middle at (4, 2).
  const Vec3 bow((middle.x + from.x) / 2, (middle.y + to.y) / 2, middle.z);

  flown->SetParent(engine::Canvas::Of(*start.node)->node, engine::Node::KeepWorldPose);
  flown->SetPosition(from);
  engine::tween::Path(flown, {bow, to}, duration).OnComplete(flown, [flown, callback] {
    if (callback) callback(flown);
  });
}

void DropFloatController::Play(Place start, Place end, std::shared_ptr<engine::Sprite> sprite, float duration,
                               engine::Action<NodeRef> callback) {
  Play(start, end, GetDefaultObject(std::move(sprite), start), duration, std::move(callback));
}

DropFloatController::NodeRef DropFloatController::GetDefaultObject(std::shared_ptr<engine::Sprite> sprite,
                                                                   Place start) {
  const auto icon = engine::Instantiate<engine::Image>("FloatSprite", start.node);
  icon->SetSprite(std::move(sprite));
  return icon->node;
}

}  // namespace quimbrell
