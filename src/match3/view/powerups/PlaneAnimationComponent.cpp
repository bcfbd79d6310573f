/*
 * Dresses a plane and flies it. Before a flight, Reset stands it on its square with its shadow put
 * away; Fly then copies one of eight splines into the walker, bends it to the real start and
 * target, and lets the walker drive the rest. On each step the walker's callback turns the nose
 * and moves the shadow on, and its last callback hides the shadow before the caller hears of the
 * landing.
 */
#include "match3/view/powerups/PlaneAnimationComponent.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Trail.h"
#include "match3/view/hud/TweenShadow.h"
#include "match3/view/powerups/PlaneBezierWalkerComponent.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(PlaneAnimationComponent);

void PlaneAnimationComponent::Fields(Archive& a) {
  WaveAnimationComponent::Fields(a);
  a("trailRenderer", trailRenderer);
  a("planeObject", planeObject);
  a("particlesToDisable", particlesToDisable);
  a("tweenShadowComponent", tweenShadowComponent);
  a("bezierWalker", bezierWalker);
  a("planeTopSpriteRenderer", planeTopSpriteRenderer);
  a("defaultPlaneTopSprite", defaultPlaneTopSprite);
  a("bombPlaneTopSprite", bombPlaneTopSprite);
  a("fireworkPlaneTopSprite", fireworkPlaneTopSprite);
  a("ComboNormalDelayBetween", ComboNormalDelayBetween);
  a("ComboBoosterDelayBetween", ComboBoosterDelayBetween);
  a("topLeftSpline", topLeftSpline);
  a("topSpline", topSpline);
  a("topRightSpline", topRightSpline);
  a("leftSpline", leftSpline);
  a("rightSpline", rightSpline);
  a("bottomLeftSpline", bottomLeftSpline);
  a("bottomSpline", bottomSpline);
  a("bottomRightSpline", bottomRightSpline);
}

// In flight the shadow hangs elsewhere, and would stay behind.
void PlaneAnimationComponent::OnDestroy() {
  if (tweenShadowComponent) tweenShadowComponent->node->Destroy();
}

void PlaneAnimationComponent::Reset() {
  planeObject->localPosition = Vec3(0);
  planeObject->localEuler = Vec3(0, 0, 45);
  trailRenderer->Clear();
  Show(true);
  PutShadowAway();
}

void PlaneAnimationComponent::DisableVisuals() {
  Show(false);
  PutShadowAway();
}

// Particles only stop being emitted, while the trail's whole node is switched off. The plane's own
// node stays active, so a hidden plane can still finish its flight and report it.
void PlaneAnimationComponent::Show(bool isShown) {
  planeTopSpriteRenderer->SetEnabled(isShown);
  trailRenderer->node->SetActive(isShown);
  for (const auto& particles : particlesToDisable) particles->emission = isShown;
}

void PlaneAnimationComponent::PutShadowAway() {
  if (!tweenShadowComponent) return;
  tweenShadowComponent->node->SetActive(false);
  tweenShadowComponent->Reset();
}

void PlaneAnimationComponent::SetDefaultSprite() { planeTopSpriteRenderer->sprite = defaultPlaneTopSprite; }
void PlaneAnimationComponent::SetBombSprite() { planeTopSpriteRenderer->sprite = bombPlaneTopSprite; }
void PlaneAnimationComponent::SetFireworkSprite() { planeTopSpriteRenderer->sprite = fireworkPlaneTopSprite; }

// Only the signs count, not the distance. Rows grow upward, so 3 rows up and 5 columns left gives
// compass[0][0], the top left spline.
const Spline& PlaneAnimationComponent::SplineTowards(SquarePosition direction) const {
  const Spline* const compass[3][3] = {{&topLeftSpline, &topSpline, &topRightSpline},
                                       {&leftSpline, &topRightSpline, &rightSpline},
                                       {&bottomLeftSpline, &bottomSpline, &bottomRightSpline}};
  return *compass[1 - glm::sign(direction.row)][1 + glm::sign(direction.col)];
}

void PlaneAnimationComponent::Fly(SquarePosition direction, Vec3 target, Action onLanding) {
  // This is a copy, so shifting its points below leaves the stored spline relative for the next
  // flight.
  bezierWalker->spline = SplineTowards(direction);
  for (Spline::Point& point : bezierWalker->spline.points) point.position += node->Position();
  bezierWalker->spline.points.back().position = target;

  tweenShadowComponent->node->SetActive(true);
  tweenShadowComponent->StartShadow();
  // `last` lives inside the callback and starts at the point of take-off. The walker moves before
  // it calls, so even the first step has a direction to turn to.
  const auto faceForward = [this, last = planeObject->Position()](float progress) mutable {
    const Vec3 position = planeObject->Position();
    planeObject->localEuler.z = AngleOf(position - std::exchange(last, position));
    tweenShadowComponent->Step(progress);
  };
  bezierWalker->StartMovement(faceForward, [this, onLanding] {
    PutShadowAway();
    onLanding();
  });
}

}  // namespace Match3
