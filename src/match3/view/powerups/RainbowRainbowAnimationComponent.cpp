/*
 * Turns a list of sprites and a list of particle systems to one angle, and stores both lists after
 * the fields of the base.
 */
#include "match3/view/powerups/RainbowRainbowAnimationComponent.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace Match3 {

ENGINE_COMPONENT(RainbowRainbowAnimationComponent);

void RainbowRainbowAnimationComponent::Fields(engine::Archive& a) {
  WaveAnimationComponent::Fields(a);
  a("spritesToRotate", spritesToRotate);
  a("particleSystemsToRotate", particleSystemsToRotate);
}

void RainbowRainbowAnimationComponent::RotateSprites(int degree) {
  // The angle is absolute: two calls with 90 leave a sprite at 90, not 180.
  for (const auto& sprite : spritesToRotate) sprite->node->localEuler = engine::Vec3(0, 0, degree);
  SetStartRotation(particleSystemsToRotate, degree);
}

}  // namespace Match3
