/*
 * Registers the blast relays as components and binds the one list of particles among them.
 */
#include "match3/view/powerups/BlastAnimationComponents.h"

#include "engine/render/ParticleSystem.h"

namespace Match3 {

ENGINE_COMPONENT(BombAnimationComponent);
ENGINE_COMPONENT(BombBombAnimationComponent);
ENGINE_COMPONENT(BombBombAnimationShakeAwayComponent);
ENGINE_COMPONENT(BombFireworkAnimationComponent);
ENGINE_COMPONENT(FireworkFireworkAnimationComponent);

void FireworkFireworkAnimationComponent::Fields(engine::Archive& a) {
  // This override replaces the inherited one, so the wave's own fields have to be bound from here.
  WaveAnimationComponent::Fields(a);
  a("particleSystemsToRotate", particleSystemsToRotate);
}

}  // namespace Match3
