#pragma once

#include "match3/view/common/Effects.h"
#include "match3/view/powerups/WaveAnimationComponent.h"

namespace engine {
struct Sprite;
class SpriteRenderer;
class Trail;
}  // namespace engine

namespace Match3 {

class PlaneBezierWalkerComponent;
class TweenShadowSpriteComponent;

// A plane: the relay of its take-off clip, its looks and its flight.
class PlaneAnimationComponent : public WaveAnimationComponent {
 public:
  void Fields(engine::Archive& a) override;

  void RegisterStartSelfSquareShineEvent(Action a) { Register("OnStartSelfSquareShine", a); }
  void RegisterStartDestroyEvent(Action a) { Register("OnStartDestroy", a); }
  void RegisterTakeOffEvent(Action a) { Register("OnTakeOff", a); }
  void RegisterStartFallEvent(Action a) { Register("OnStartFall", a); }

  // Shows it standing on its square, as the drop stood.
  void Reset();
  void DisableVisuals();
  void SetDefaultSprite();
  void SetBombSprite();
  void SetFireworkSprite();

  // To a world point, along the spline for that direction.
  void Fly(SquarePosition direction, engine::Vec3 target, Action onLanding);

  // The seconds between the planes of a combo of two.
  float ComboNormalDelayBetween = 0.25f;
  float ComboBoosterDelayBetween = 0.15f;

 private:
  void OnDestroy() override;

  const engine::Spline& SplineTowards(SquarePosition direction) const;
  void Show(bool isShown);
  void PutShadowAway();

  engine::Ref<engine::Trail> trailRenderer;
  engine::Ref<engine::Node> planeObject;  // flies and turns; its nose points along x
  ParticleSystems particlesToDisable;
  engine::Ref<TweenShadowSpriteComponent> tweenShadowComponent;
  engine::Ref<PlaneBezierWalkerComponent> bezierWalker;
  engine::Ref<engine::SpriteRenderer> planeTopSpriteRenderer;
  std::shared_ptr<engine::Sprite> defaultPlaneTopSprite, bombPlaneTopSprite, fireworkPlaneTopSprite;
  // Relative to the start square. A flight moves the last point to its target.
  engine::Spline topLeftSpline, topSpline, topRightSpline, leftSpline, rightSpline, bottomLeftSpline,
      bottomSpline, bottomRightSpline;
};

}  // namespace Match3
