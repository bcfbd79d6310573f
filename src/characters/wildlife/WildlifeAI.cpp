/*
 * Flies a butterfly round a closed route. Init picks the wings, places the node and builds one
 * endless sequence, in which each leg is a wait, a turn towards the next point and a flight along
 * a curve; Rest gives the pose between legs. The flight callbacks look up their curve in splines
 * by index, so that list must keep its entries while the sequence runs.
 */
#include "characters/wildlife/WildlifeAI.h"

#include "characters/wildlife/WildlifeManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace quimbrell {

ENGINE_COMPONENT(ButterflyAI);

namespace {

const engine::Vec3 handle{-1, 0, 1};

}  // namespace

void ButterflyAI::Fields(engine::Archive& a) {
  a("animator", animator);
  a("leftSprite", leftSprite);
  a("rightSprite", rightSprite);
  a("variants", variants);
}

void ButterflyAI::Rest() {
  node->localEuler = {0, engine::Random::Cosmetic().Range(-120.f, 20.f), 0};
  if (animator) animator->Play("WaitAnimation");
}

void ButterflyAI::Init(const WildlifeData& data) {
  if (!variants.empty()) {
    const auto wing = variants[engine::Random::Cosmetic().Range(0, static_cast<int>(variants.size()))];
    if (leftSprite) leftSprite->sprite = wing;
    if (rightSprite) rightSprite->sprite = wing;
  }
  waypoints.clear();
  for (const auto& point : data.waypoints) waypoints.emplace_back(point.x, point.y, point.z);
  // Without points the butterfly has its wings but stays where its node is.
  if (waypoints.empty()) return;
  // The route keeps its order but starts at a random point.
  std::ranges::rotate(
      waypoints, waypoints.begin() + engine::Random::Cosmetic().Range(0, static_cast<int>(waypoints.size())));
  // Leg 0 starts from the last point, so the node waits there.
  node->SetPosition(waypoints.back());
  Rest();
  // A single point gives a butterfly that rests there and never flies.
  if (waypoints.size() < 2) return;

  const int count = static_cast<int>(waypoints.size());
  splines.clear();
  engine::Sequence flight(this);
  for (int i = 0; i < count; ++i) {
    // With three points the legs run 2 to 0, 0 to 1 and 1 to 2, so the loop closes without a jump.
    const engine::Vec3 from = waypoints[i == 0 ? count - 1 : i - 1];
    const engine::Vec3 to = waypoints[i];
    engine::Spline leg;
    leg.points = {{from, -handle, handle}, {to, handle, -handle}};
    splines.push_back(leg);
    // Drawn while the sequence is built, so a leg has the same wait on each round.
    const float wait = engine::Random::Cosmetic().Range(data.minWaitSeconds, data.maxWaitSeconds);
    flight = flight.Append(engine::tween::DelayedCall(this, wait, [this, to] {
      const engine::Vec3 toward = to - node->Position();
      // Yaw is measured from +z: a target straight along +x gives 90 degrees.
      node->localEuler = {0, glm::degrees(std::atan2(toward.x, toward.z)), 0};
      if (animator) animator->Play("MoveAnimation");
    }));
    // As long as the straight line, however long the curve.
    const float seconds = data.speed > 0 ? glm::distance(from, to) / data.speed : 0;
    flight =
        flight.Append(engine::tween::Value(this, 0, 1, seconds,
                                           [this, i](float t) { node->SetPosition(splines[i].PointAt(t)); })
                          .SetEase(engine::Ease::Linear)
                          .OnComplete(this, [this] { Rest(); }));
  }
  flight.SetLoops(-1);
}

void ButterflyAI::Show() {
  if (leftSprite) leftSprite->SetEnabled(true);
  if (rightSprite) rightSprite->SetEnabled(true);
}

void ButterflyAI::Hide() {
  if (leftSprite) leftSprite->SetEnabled(false);
  if (rightSprite) rightSprite->SetEnabled(false);
}

}  // namespace quimbrell
