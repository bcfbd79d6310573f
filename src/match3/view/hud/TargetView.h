#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioSource;
class Label;
}  // namespace engine

namespace quimbrell {
class SoundManager;
}

namespace Match3 {

class TargetItemViewUI;
struct TargetModel;

// One goal on the panel: its icon, and the amount still needed or a tick.
class TargetView : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void SetTargetView(std::shared_ptr<const TargetModel> model);
  void UpdateView();
  void AnimateDecrease();

  engine::Ref<TargetItemViewUI> targetItemViewUI;

 private:
  engine::Inject<quimbrell::SoundManager> soundManager;
  engine::Ref<engine::Label> targetText;
  engine::Ref<engine::Node> completeImage;
  engine::Ref<engine::AudioSource> animationAudioSource;
  std::shared_ptr<const TargetModel> targetModel;
  engine::Tween currentSequence;
};

}  // namespace Match3
