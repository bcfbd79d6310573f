/*
 * Binds the small drop effects to content and tints the burst of a destroyed fruit.
 */
#include "match3/view/pieces/DropParticles.h"

#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace Match3 {

ENGINE_COMPONENT(DropColorParticleComponent);
ENGINE_COMPONENT(DropMergeAnimationComponent);
ENGINE_COMPONENT(DropSwapParticleComponent);

void DropColorParticleComponent::Fields(engine::Archive& a) {
  a("particleSystemsToColor", particleSystemsToColor);
  a("colors", colors);
}

void DropColorParticleComponent::SetColor(DropType type) {
  if (!IsColor(type)) return;
  // The check above keeps the index inside the array: a type of value 1 takes colors[0] and one of
  // value 6 takes colors[5].
  for (const auto& system : particleSystemsToColor) system->color = colors[static_cast<int>(type) - 1];
}

void DropMergeAnimationComponent::Fields(engine::Archive& a) {
  a("animator", animator);
  a("particleSystemsToRotate", particleSystemsToRotate);
}

void DropSwapParticleComponent::Fields(engine::Archive& a) {
  a("particleSystemsToRotate", particleSystemsToRotate);
}

}  // namespace Match3
