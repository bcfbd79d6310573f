#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/signals/Event.h"

namespace engine {
class Image;
class RectTransform;
struct Sprite;
}  // namespace engine

namespace quimbrell {

struct FoodInfo;

// The picture of a food that the story has just put on the menu: it pops up in the middle of the screen,
// then flies onto its cookbook entry and is gone.
class FoodUnlockAnimation : public engine::Component {
 public:
  static constexpr char TemplateName[] = "Prefabs/FoodUnlockAnimation";

  void Fields(engine::Archive& a) override;
  void Init(const FoodInfo& food, engine::Ref<engine::RectTransform> target,
            std::shared_ptr<engine::Sprite> sprite, engine::Action<> onComplete);
  // The events of its clip.
  void OnAnimationStep();
  void OnAnimationEnd();
  void Events(engine::AnimationEvent& e) override;

  engine::Ref<engine::Image> FoodImage;
  engine::Ref<engine::RectTransform> Poloraid;
  float FloatAnimationTime = 0.6f;

 private:
  const FoodInfo* _data = nullptr;
  engine::Action<> _onComplete;
  engine::Ref<engine::RectTransform> _target;
};

}  // namespace quimbrell
