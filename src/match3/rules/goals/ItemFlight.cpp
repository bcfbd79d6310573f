/*
 * Flies collected items, coins and gnomes from the board to their place on the HUD and calls back
 * on arrival. Items and coins share Fly, which moves them along a curve shaped by their own
 * component, with a shadow, and returns them to the pool. A gnome first plays its own animation
 * and then shrinks or grows onto the icon in a straight line.
 */
#include "match3/rules/goals/ItemFlight.h"

#include "engine/animation/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Pool.h"
#include "match3/rules/Squares.h"
#include "match3/rules/goals/TargetManager.h"
#include "match3/view/fixtures/GnomeController.h"
#include "match3/view/hud/TweenShadow.h"
#include "match3/view/pieces/DropTweenSplineComponent.h"

namespace Match3::ItemFlight {
namespace {

using engine::Vec3;
using NodeRef = engine::Ref<engine::Node>;

// The angle is counted from the positive x axis: 90 degrees and length 2 give (0, 2, 0).
Vec3 Handle(float degrees, float length) {
  return Vec3(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)), 0) * length;
}

// From the top row an arc upwards would leave the screen.
float VerticalDirection(const DropTweenSplineComponent& shape, Vec3 start) {
  const BoardManager& board = *BoardManager::Instance;
  const bool isAtTop = board.RealPositionToSquarePosition(start).row >= board.ActiveArea().endPosition.row;
  return isAtTop && shape.enableClipping ? -1 : 1;
}

engine::Spline PathOf(const DropTweenSplineComponent& shape, Vec3 start, Vec3 destination, float vertical) {
  const float distance = std::clamp(std::abs(start.x - destination.x), shape.minDiffX, shape.maxDiffX);
  // Turns the clamped horizontal distance into 0 to 1: limits of 1 and 5 and a distance of 3 give
  // 0.5, and 9 is clamped to 5 and gives 1. maxDiffX must be greater than minDiffX, or this
  // divides by zero.
  const float share = (distance - shape.minDiffX) / (shape.maxDiffX - shape.minDiffX);
  const Vec3 out = Handle(shape.startHandleAngle * vertical,
                          engine::Lerp(shape.minMultiplier, shape.maxMultiplier, share));
  Vec3 in = Handle(shape.endHandleAngle, shape.endHandleMultiplier);
  // The end handle is authored for a flight to the left and mirrored for one to the right.
  if (start.x < destination.x) in.x = -in.x;
  return {{{.position = start, .out = out}, {.position = destination, .in = in}}};
}

engine::Tween Fly(NodeRef item, Vec3 destination, bool isPoseEased, engine::Action<> onArrival) {
  const auto shape = item->Get<DropTweenSplineComponent>();
  const auto shadow = item->GetInChildren<TweenShadow>(true);
  const float vertical = VerticalDirection(*shape, item->Position());
  const auto pose = [=](float t) {
    item->localScale = Vec3(engine::Vec2(shape->scaleCurve.Evaluate(t)), 1);
    item->localEuler = {0, 0, shape->rotationCurve.Evaluate(t) * vertical};
  };
  // The path is built once, from the item's position at the time of the call and not after a
  // delay.
  const auto step = [=, path = PathOf(*shape, item->Position(), destination, vertical)](float t) {
    const float progress = shape->speedCurve.Evaluate(t);
    item->SetPosition(path.PointAt(progress));
    // The pose follows either the eased progress or plain time. The position uses the speed curve
    // in both cases, which is why the tween itself is linear.
    pose(isPoseEased ? progress : t);
    shadow->Step(progress);
  };

  // Until a delayed flight starts, the item waits in its first pose and without a shadow.
  shadow->node->SetActive(false);
  pose(0);
  return engine::tween::Value(item, 0, 1, shape->duration, step)
      .SetEase(engine::Ease::Linear)
      .OnStart(item,
               [shadow] {
                 shadow->node->SetActive(true);
                 shadow->StartShadow();
               })
      .OnComplete(LevelLife::Owner(), [=] {
        // The shadow is reset before the item goes back to the pool, as the next user gets the
        // same object.
        shadow->Reset();
        engine::Pool::Despawn(item);
        onArrival();
      });
}

}  // namespace

NodeRef Spawn(std::string_view templateName, Vec3 start) {
  return engine::Pool::Of(templateName)->Spawn(start, TargetManager::Instance->dropTweenContainer);
}

void FlyItem(NodeRef item, Vec3 destination, float delay, engine::Action<> onArrival) {
  Fly(item, destination, /*isPoseEased=*/true, std::move(onArrival)).SetDelay(delay);
}

void FlyCoin(NodeRef coin, Vec3 destination, engine::Action<> onArrival) {
  Fly(coin, destination, /*isPoseEased=*/false, std::move(onArrival));
}

void FlyGnome(NodeRef gnome, engine::Rect icon, engine::Action<> onArrival) {
  const auto controller = gnome->Get<GnomeController>();
  const auto sprite = controller->gnomeView->activeSprite;
  const bool isHorizontal = controller->gnomeView->IsHorizontal();
  // Half the sprite's longer side as it is drawn: x for a horizontal gnome, y for an upright one.
  const float extent = sprite->LocalRect().Size()[isHorizontal ? 0 : 1] / 2;
  // An icon 3 high and an extent of 2 give 3 / 1.5 / 2 = 1 at a local scale of 1, so the sprite's
  // full length is 4, a third more than the icon's height.
  const float scale = icon.Size().y / 1.5f / extent * gnome->localScale.y;
  // Aims the sprite, not the node, at the icon's centre. A sprite 0.5 above its node at scale 2
  // needs the node 1 unit below the centre.
  const Vec3 destination = Vec3(icon.Center(), 0) - sprite->node->localPosition * scale;
  const float seconds = sprite->node->Get<GnomeAnimationComponent>()->tweenDuration;

  controller->Animate(LevelLife::Guard([=] {
    engine::tween::Scale(gnome, {scale, scale, 0}, seconds).SetEase(engine::Ease::Linear);
    engine::tween::Move(gnome, destination, seconds, engine::AxisX | engine::AxisY)
        .SetEase(engine::Ease::InOutCubic)
        .OnComplete(LevelLife::Owner(), [=] {
          if (isHorizontal) sprite->node->localEuler.z = 270;
          // The callback runs before the gnome is despawned, the reverse of the order in Fly.
          onArrival();
          engine::Pool::Despawn(gnome);
        });
  }));
}

}  // namespace Match3::ItemFlight
