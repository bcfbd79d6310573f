#pragma once

#include "engine/animation/Tween.h"
#include "match3/view/common/Effects.h"
#include "match3/view/pieces/ContainerShakeAwayParameters.h"

namespace Match3 {

class ContainerAnimationComponent;
class ContainerView;
class DropController;
class ObstacleController;
class ContainerModel;
struct GravityPath;
class ObstacleModel;

// Moves the piece on one square as a whole, and passes requests to destroy it on to its drop.
// Starting a fall, a swap or a firework shake first completes the one that is running, and so does Clear:
// every caller's completion runs exactly once. Any action may be empty.
class ContainerController : public engine::Component {
 public:
  using Action = engine::Action<>;

  void Fields(engine::Archive& a) override;

  void SetModel(ContainerModel* model) { containerModel = model; }
  void Clear();

  // `matchCheck` runs 0.4 s after the landing, or first when the fall is cut short.
  void AnimateTo(const GravityPath& path, Action nearEnd, Action onComplete, Action matchCheck);
  void AnimateFallStop();
  void AniamteDropFallStop(SquarePosition from, SquarePosition to);
  void AnimateIceCubeFallStop() { PlayFallStopAnimation("IceCubeFallStop"); }
  void AnimateIceCubeHint() { PlayFallStopAnimation("IceCubeHint"); }
  void AnimateIceCubeBreak() { PlayFallStopAnimation("IceCubeBreak"); }
  void AnimateCoconutFallStop() { PlayFallStopAnimation("CoconutFallStop"); }
  void AnimateHoneyClick() { PlayFallStopAnimation("HoneyClick"); }
  void ResetAnimation() { PlayFallStopAnimation("Idle"); }

  void AnimatePrimarySwap(SquarePosition from, SquarePosition to, Action onComplete);
  void AnimateSecondarySwap(SquarePosition from, SquarePosition to, Action onComplete);
  void AnimateSwapUnavailable(SquarePosition from, SquarePosition to, Action onComplete);
  void AnimateSwapParticles(SquarePosition from, SquarePosition to);
  void AnimateSingleSwapParticle(SquarePosition from, SquarePosition to);

  void AnimateSpawn(bool isGeneratorSpawn, bool isGeneratorType);
  void AnimateGeneratorSpawn();
  void AnimatePortalIn();
  void AnimatePortalOut();
  void AnimateShuffleStart(SquarePosition position, Action onComplete);
  void AnimateShuffleEnd(SquarePosition position, Action onComplete);

  // Only a piece at rest shakes.
  void AnimateShakeAway(SquarePosition effect, SquarePosition self,
                        const ContainerShakeAwayParameters& parameters,
                        engine::Vec3 offset = engine::Vec3(0));
  void AnimateShakeClose(SquarePosition effect, SquarePosition self,
                         const ContainerShakeAwayParameters& parameters,
                         engine::Vec3 offset = engine::Vec3(0));
  void AnimateShakeFireworkClose(SquarePosition effect, SquarePosition self);
  void CancelRainbowShakeClose(SquarePosition self);
  void AnimateFireworkShake(SquarePosition position, int diffCol, int diffRow);

  // Without a drop, or for the destroys with an obstacle, nothing happens and no action runs.
  void AnimateDestroy(Action nearEnd, Action onComplete);
  void AnimatePowerUpDestroy(Action nearEnd, Action onComplete);
  void AnimateRainbowDestroy(Action nearEnd, Action onComplete);
  void AnimateAlmondDestroy(Action nearEnd, engine::Action<engine::Ref<engine::Node>> startTween,
                            Action onComplete);
  void AnimateCreatePowerUp(SquarePosition from, SquarePosition to, Action onComplete);
  void AnimateSpawnPowerUp(SquarePosition position, bool isFast, Action nearEnd, Action onComplete);

  void PrepareAnimation();
  void PlayAnimation(std::string_view state);
  void PlayFallStopAnimation(std::string_view state);

  // Empty for an obstacle that has no view here.
  engine::Ref<ObstacleController> ControllerOf(const ObstacleModel* obstacle) const;

  ContainerModel* containerModel = nullptr;
  engine::Ref<ContainerView> containerView;
  engine::Ref<DropController> dropController;
  engine::OrderedMap<const ObstacleModel*, engine::Ref<ObstacleController>> obstacleControllers;
  engine::Ref<engine::Node> contentRoot;  // the drop and the obstacles hang here

  bool isMoving = false;
  bool isSwapAnimationPlaying = false;
  int lastCurveIndex = 0;  // the key of the fall curve at which the last fall ended; 0 at rest

 private:
  void OnEnable() override;

  void PlayUntilComplete(std::string_view state, int turn, Action completion);
  void Turn(int degrees);
  float StartFall(SquarePosition from, SquarePosition to);  // gives its duration
  void LandObstacle(const ObstacleModel& obstacle);
  void FinishSwap(SquarePosition to);
  void SpawnSwapParticle(const EffectTemplate& effect, SquarePosition from, SquarePosition to);
  float PortalTime(int fromStep, int toStep) const;
  bool IsBusy() const { return immediateCompleteAnimation || currentSequence.IsActive(); }
  void Shake(SquarePosition effect, SquarePosition self, const ContainerShakeAwayParameters& parameters,
             engine::Vec3 offset, float sign);
  bool HasDrop() const;
  bool HasBareDrop() const;
  bool HoldsTeacup() const;
  bool CountsTowardGoal() const;
  void DestroyDrop(bool enableParticles, Action nearEnd, Action onComplete);

  EffectTemplate swapParticleTemplate;
  EffectTemplate singleSwapParticleTemplate;
  engine::Ref<ContainerAnimationComponent> containerAnimationComponent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Animator> fallStopAnimator;
  engine::Curve fallCurve;  // seconds to squares fallen, with a key every quarter of a square
  int keyLimit = 80;
  float fallAnimationReleaseTime = 0.075f;
  float shuffleStartAnimationTime = 0.5f;
  float shuffleEndAnimationTime = 0.5f;
  float shuffleStartAnimationDelayFactor = 100;
  float shuffleEndAnimationDelayFactor = 100;

  engine::Tween currentSequence;
  engine::Tween portalTween;
  Action immediateCompleteAnimation;
  SquarePosition preFrom;  // the ends of the last fall
  SquarePosition preTo;
};

}  // namespace Match3
