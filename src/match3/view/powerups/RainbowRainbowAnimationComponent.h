#pragma once

#include "match3/view/common/Effects.h"
#include "match3/view/powerups/WaveAnimationComponent.h"

namespace engine {
class SpriteRenderer;
}

namespace Match3 {

class RainbowRainbowAnimationComponent : public WaveAnimationComponent {
 public:
  void Fields(engine::Archive& a) override;
  void Events(engine::AnimationEvent& e) override;
  void ClearEvents() override;

  void RegisterDestroyPhaseEvent(engine::Action<> action) { destroyPhaseEvent = std::move(action); }
  void RotateSprites(int degree);

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesToRotate;
  ParticleSystems particleSystemsToRotate;
  engine::Action<> destroyPhaseEvent;
};

}  // namespace Match3
