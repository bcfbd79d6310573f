#pragma once

#include "engine/input/PointerHandlers.h"
#include "match3/view/common/Effects.h"

namespace Match3 {

class DropAnimationComponent;
class DropView;
struct DropModel;

// Animates the fruit or special piece inside a container. Starting an animation first completes the one that
// is running, and so does Clear: every caller's actions run exactly once. Any action may be empty.
class DropController : public engine::Component {
 public:
  using Action = engine::Action<>;

  void Fields(engine::Archive& a) override;

  void SetDrop(DropModel* drop);
  void Clear();

  void AnimateBorn(bool isGeneratorSpawn);
  void AnimateCreatePowerUp(SquarePosition from, SquarePosition to, Action onComplete);
  void AnimateSpawnPowerUp(SquarePosition position, bool isFast, Action nearEnd, Action onComplete);

  // `nearEnd` runs when the pieces above may start to fall.
  void ImmediateDestroy(Action nearEnd, Action onComplete);  // for a drop whose picture flies to a goal
  void AnimateDestroy(bool enableParticles, Action nearEnd, Action onComplete);
  // With `destroy` false the drop is only shaken.
  void AnimateBombStageDestroy(int stage, bool destroy, SquarePosition bombPosition, SquarePosition position,
                               Action nearEnd, Action onComplete);
  void AnimateFireworkDestroy(int diffCol, int diffRow, Action nearEnd, Action onComplete);
  void AnimateRainbowDestroyIdle();
  void AnimateRainbowDestroyStop(Action nearEnd, Action onComplete);
  void AnimateRainbowRainbowDestroy(SquarePosition comboPosition, SquarePosition position, Action nearEnd,
                                    Action onComplete);

  // Hints last until ResetAnimation.
  void AnimateHintPrimary(SquarePosition from, SquarePosition to);
  void AnimateHintSecondary() { Start("TipSecondary"); }
  void AnimateHintTap() { Start("TipTap"); }
  void AnimateShuffleStart() { Start("ShuffleStart"); }
  void AnimateShuffleEnd() { Start("ShuffleEnd"); }
  void FreezeAnimation() { Start("Freeze"); }
  void ContinueIdle();  // only if frozen
  void ResetAnimation();

  engine::Ref<DropView> view;
  DropModel* model = nullptr;

 protected:
  void PrepareAnimation();
  void PlayAnimation(std::string_view state);
  void PlayUntilComplete(std::string_view label, std::string_view state, Action completion);
  bool IsAwaited() const { return static_cast<bool>(immediateCompleteAnimation); }

 private:
  void Start(std::string_view state);
  // Holds the turn under that label until the animation completes, one way or another.
  void Await(std::string_view label, Action completion);
  void CompletePending() { engine::CallOnce(immediateCompleteAnimation); }
  void IdleUnlessBusy();
  void PlayDestroy(std::string_view label, std::string_view state, Action nearEnd, Action finish);
  void Turn(float degrees);
  void ReturnRainbowMarker();

  engine::Ref<engine::Animator> animator;
  engine::Ref<DropAnimationComponent> animationComponent;
  EffectTemplate dropDestroyParticle;
  EffectTemplate dropRainbowDestroyParticle;
  EffectTemplate dropMergeParticle;
  engine::Ref<engine::Animator> activeRainbowDestroyParticleAnimator;
  Action immediateCompleteAnimation;
};

class ColorDropController : public DropController {};

class PowerUpDropController : public DropController {};

class AlmondDropController : public DropController {
 public:
  // `startTween` is given the object from which the flight to the goal starts. The almond then returns itself
  // to its pool.
  void AnimateAlmondDestroy(Action nearEnd, engine::Action<engine::Ref<engine::Node>> startTween,
                            Action onComplete);
};

// A teacup rattles when it is touched.
class TeacupDropController : public DropController, public engine::PressHandler {
 private:
  void OnPointerDown(const engine::PointerEvent& event) override;
};

}  // namespace Match3
