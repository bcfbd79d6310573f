/*
 * Flies a bee along an authored loop and off the screen, then gives its node back to the pool.
 * Being enabled is what starts a flight: OnEnable puts the bee at the node, asks NextRoute for the
 * points and lets a tween follow them. isFinished guards against a second start, and the static
 * pathIndex is shared by all bees.
 */
#include "match3/view/powerups/BeeAnimationComponent.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Pool.h"
#include "match3/view/common/Effects.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(BeeAnimationComponent);

void BeeAnimationComponent::Fields(Archive& a) {
  a("beeObject", beeObject);
  a("speed", speed);
  a("curveEaseType", curveEaseType);
  a("topLeftPath", topLeftPath);
  a("topRightPath", topRightPath);
  a("bottomLeftPath", bottomLeftPath);
  a("bottomRightPath", bottomRightPath);
}

void BeeAnimationComponent::OnEnable() {
  // The flag starts true, is cleared here and is set again on arrival, so enabling the node in
  // mid-flight starts no second tween.
  if (!std::exchange(isFinished, false)) return;
  beeObject->localPosition = Vec3(0);
  beeObject->localEuler = Vec3(0, 0, 45);
  // The head points along x, so the direction of the latest step serves directly as the rotation.
  // The lambda keeps its own last position and replaces it on every update.
  const auto faceForward = [this, last = beeObject->Position()]() mutable {
    const Vec3 position = beeObject->Position();
    beeObject->localEuler.z = AngleOf(position - std::exchange(last, position));
  };
  tween::Path(beeObject, NextRoute(), speed)
      .SetSpeedBased()
      .SetEase(curveEaseType)
      .OnUpdate(this, faceForward)
      .OnComplete(this, [this] {
        Pool::Despawn(node);
        isFinished = true;
      });
}

// The authored loop, then straight on out of sight.
BeeAnimationComponent::Path BeeAnimationComponent::NextRoute() {
  constexpr float waypointSpacing = 2;
  const std::pair<const Path&, Vec3> ways[] = {{topLeftPath, {-20, 20, 0}},
                                               {topRightPath, {20, 20, 0}},
                                               {bottomLeftPath, {-20, -20, 0}},
                                               {bottomRightPath, {20, -20, 0}}};
  // The first bee leaves by the top left, and the fifth takes that corner again.
  const auto& [path, exit] = ways[pathIndex++ % std::size(ways)];

  Path route;
  // The authored points are relative to the node, while the exits are used as they stand. A path
  // needs at least one point, since the straight leg starts from its last.
  for (const Vec3& point : path) route.push_back(node->Position() + point);
  const Vec3 last = route.back();
  // From (0, 0) to (20, 20) is about 28.28 units, which makes 14.14 steps: the loop adds 14 points
  // 2 units apart, and the exit closes the short remainder.
  const float steps = glm::distance(last, exit) / waypointSpacing;
  for (float step = 1; step < steps; ++step) route.push_back(Lerp(last, exit, step / steps));
  route.push_back(exit);
  return route;
}

}  // namespace Match3
