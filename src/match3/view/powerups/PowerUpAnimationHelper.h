#pragma once

#include "match3/model/Vocabulary.h"
#include "match3/view/common/Effects.h"
#include "match3/view/pieces/ContainerShakeAwayParameters.h"

namespace Match3 {

class RainbowRainbowAnimationComponent;

// Plays the effect of every power-up and combo. It decides no hit: the effect's clip runs the rules' actions,
// in the order they are listed here, and so sets the pace of the board. Any action may be empty.
class PowerUpAnimationHelper : public engine::Component {
 public:
  using Action = engine::Action<>;
  using Effect = engine::Ref<engine::Node>;
  // Squares from the firework along its line, negative to the left or down; and the direction, 1 or -1.
  using RocketReport = engine::Action<int, int>;

  void Fields(engine::Archive& a) override;

  void AnimateBomb(SquarePosition position, WaveAction startWave, Action selfSquareShine,
                   Action firstDestroyPhase, Action secondDestroyPhase, Action thirdDestroyPhase,
                   Action startFall, Action onComplete);

  // Gives the left (or lower) rocket, then the right one. Offset 0 is reported once for the two.
  std::array<Effect, 2> AnimateFirework(DropType type, SquarePosition position, RocketReport destroyPhase,
                                        RocketReport gravityCheckPhase, Action onComplete);
  void AnimateFireworkPowerUpEffect(DropType type, SquarePosition position);
  // The rocket flies on unseen, and goes on reporting.
  void FailFirework(Effect firework, SquarePosition position, DropType fireworkType, bool isLeft);

  // On landing `onTargetReach` runs, then `onComplete`.
  Effect AnimatePlane(SquarePosition startPosition, SquarePosition targetPosition, bool showTakeOffAnimation,
                      bool isBombCombo, bool isFireworkCombo, WaveAction startWave, Action selfSquareShine,
                      Action startDestroy, Action startFall, Action onComplete, Action onTargetReach,
                      bool fast = false);
  void AnimatePlaneTargetDestroy(Effect plane, SquarePosition startPosition, SquarePosition targetPosition);
  static engine::Vec3 GetPlaneTargetGlobalPosition(SquarePosition targetPosition);

  // `nearEnd` runs after 0.3 s, `noTarget` after `intervalOverride` seconds, `onComplete` a second later.
  void AnimateRainbow(SquarePosition position, float intervalOverride, Action nearEnd, Action noTarget,
                      Action onComplete);
  void AnimateRainbowTrail(SquarePosition from, SquarePosition to, Action onComplete);
  void AnimateRainbowTrailFast(SquarePosition from, SquarePosition to, Action onComplete);

  // Combos. `diff` is the swap's direction.
  void AnimateBombBomb(SquarePosition position, SquarePosition diff, WaveAction startWaveClose,
                       WaveAction startWaveAway, Action selfSquareShine, Action firstDestroyPhase,
                       Action secondDestroyPhase, Action thirdDestroyPhase, Action fourthDestroyPhase,
                       Action fifthShakePhase, Action startFall, Action onComplete);
  void AnimateComboBombFirework(SquarePosition position, SquarePosition diff, WaveAction startWave,
                                Action horizontalFireworkPrimary, Action horizontalFireworkSecondary,
                                Action verticalFireworkPrimary, Action verticalFireworkSecondary,
                                Action onComplete);
  void AnimateFireworkFirework(SquarePosition primaryPosition, SquarePosition secondaryPosition,
                               Action startFireworks, WaveAction startWave);
  // `takeOff` is given the seconds between two planes, without and with the double-planes booster.
  void AnimatePlanePlane(SquarePosition startPosition, WaveAction startWave, Action selfSquareShine,
                         Action startDestroy, Action startFall, engine::Action<float, float> takeOff,
                         Action onComplete);
  engine::Ref<RainbowRainbowAnimationComponent> AnimateRainbowRainbow(SquarePosition from, SquarePosition to,
                                                                      Action nearEnd, Action onComplete);

  static float Magnitude(int col, int row);

 private:
  Effect LaunchRocket(DropType type, SquarePosition position, bool isLeft, RocketReport destroyPhase,
                      RocketReport gravityCheckPhase, Action onComplete);
  Action MarkLanding(SquarePosition target);
  void SendBeam(Effect beam, SquarePosition from, SquarePosition to, float delay, float seconds,
                Action onComplete);

  EffectTemplate bombAnimationTemplate;
  EffectTemplate fireworkAnimationTemplate;
  EffectTemplate fireworkPowerUpEffectAnimationTemplate;
  EffectTemplate fireworkFailTemplate;
  EffectTemplate rainbowAnimationTemplate;
  EffectTemplate rainbowTrailTemplate;
  EffectTemplate planeAnimationTemplate;
  EffectTemplate planeTakeOffAnimationTemplate;
  EffectTemplate planeDestroyAnimationTemplate;
  EffectTemplate planeTargetDestroyAnimationTemplate;
  EffectTemplate planeLandingGlowTemplate;
  EffectTemplate comboPlanePlaneAnimaitonTemplate;
  EffectTemplate comboBombBombAnimationTemplate;
  EffectTemplate comboBombFireworkAnimationTemplate;
  EffectTemplate comboFireworkFireworkAnimationTemplate;
  EffectTemplate comboRainbowRainbowAnimationTemplate;
};

}  // namespace Match3
