#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class Label;
}  // namespace engine

namespace quimbrell {
class SoundManager;
}

namespace Match3 {

// The coin counter that takes the goals' place.
class CoinItemView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void UpdateView();
  void AnimateIncrease();

  engine::Ref<engine::Node> targetTransform;  // where coins land
  int amount = 0;

 private:
  engine::Inject<quimbrell::SoundManager> soundManager;
  engine::Ref<engine::Label> targetText;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::AudioSource> animationAudioSource;
};

}  // namespace Match3
