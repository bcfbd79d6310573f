/*
 * Shows a picture, moves its node to the target's place, hides the picture on arrival and then
 * tells the caller.
 */
#include "session/success/LevelSuccessFlight.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"

namespace quimbrell {

ENGINE_COMPONENT(LevelSuccessCoinAnimationComponent);
ENGINE_COMPONENT(LevelSuccessStarAnimationComponent);

void LevelSuccessFlight::Fields(engine::Archive& a) {
  a("animator", animator);
  a("tweenTarget", tweenTarget);
  a("image", image);
  a("duration", duration);
  a("easeType", easeType);
}

void LevelSuccessFlight::StartTween(engine::Action<> onComplete) {
  animator->Play("Tween");
  image->SetActive(true);
  // The target's position is read once, here, so a target that moves during the flight is not
  // followed.
  engine::tween::Move(node, tweenTarget->Position(), duration)
      .SetEase(easeType)
      .OnComplete(this, [this, onComplete]() mutable {
        image->SetActive(false);
        engine::CallOnce(onComplete);
      });
}

}  // namespace quimbrell
