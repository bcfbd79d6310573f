#pragma once

#include "match3/view/common/Effects.h"
#include "match3/view/powerups/WaveAnimationComponent.h"

namespace engine {
class SpriteRenderer;
}

namespace Match3 {

// The relay of two rainbows. The rules time its wave themselves.
class RainbowRainbowAnimationComponent : public WaveAnimationComponent {
 public:
  void Fields(engine::Archive& a) override;

  void RegisterDestroyPhaseEvent(Action a) { Register("OnDestroyPhase", a); }
  void RotateSprites(int degree);

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> spritesToRotate;
  ParticleSystems particleSystemsToRotate;
};

}  // namespace Match3
