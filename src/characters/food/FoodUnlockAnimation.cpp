/*
 * Puts a food's sprite into the picture, then follows the events of the animation clip: the step
 * event starts the flight to the target, and the end event reports completion and destroys the
 * node. Init supplies the target and callback, so it must come before those events.
 */
#include "characters/food/FoodUnlockAnimation.h"

#include "characters/food/FoodInfo.h"
#include "engine/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quimbrell {

ENGINE_COMPONENT(FoodUnlockAnimation);

void FoodUnlockAnimation::Fields(engine::Archive& a) {
  a("FoodImage", FoodImage);
  a("Poloraid", Poloraid);
  a("FloatAnimationTime", FloatAnimationTime);
}

void FoodUnlockAnimation::Init(const FoodInfo& food, engine::Ref<engine::RectTransform> target,
                               std::shared_ptr<engine::Sprite> sprite, engine::Action<> onComplete) {
  _data = &food;
  _target = target;
  _onComplete = std::move(onComplete);
  if (FoodImage) FoodImage->SetSprite(std::move(sprite));
}

void FoodUnlockAnimation::Events(engine::AnimationEvent& e) {
  e("OnAnimationStep", [this] { OnAnimationStep(); });
  e("OnAnimationEnd", [this] { OnAnimationEnd(); });
}

void FoodUnlockAnimation::OnAnimationStep() {
  // Without a target the flight is skipped, but the end event still completes the animation.
  if (!_target || !Poloraid) return;
  engine::tween::Move(Poloraid->node, _target->node->Position(), FloatAnimationTime);
  engine::tween::Scale(Poloraid->node, engine::Vec3(0.45f), FloatAnimationTime);
}

void FoodUnlockAnimation::OnAnimationEnd() {
  // The member is emptied before the call, so the callback runs at most once.
  if (auto callback = std::exchange(_onComplete, nullptr)) callback();
  node->Destroy();
}

}  // namespace quimbrell
