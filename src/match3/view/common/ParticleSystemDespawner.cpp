/*
 * Runs one life of a pooled effect each time it is enabled: play, wait, stop, wait again, despawn.
 * A subclass can replace the random playing time.
 */
#include "match3/view/common/ParticleSystemDespawner.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Pool.h"

namespace Match3 {

using namespace engine;

ENGINE_COMPONENT(ParticleSystemDespawner);

void ParticleSystemDespawner::Fields(Archive& a) {
  a("minDuration", minDuration);
  a("maxDuration", maxDuration);
}

float ParticleSystemDespawner::PlayingTime() const {
  return Random::Cosmetic().Range(minDuration, maxDuration);
}

Routine ParticleSystemDespawner::PlayOut() {
  const auto systems = node->GetAllInChildren<ParticleSystem>();
  for (const auto& system : systems) {
    system->Play();
    m_MaxLifetime = std::max(m_MaxLifetime, system->MaxLifetime());
  }
  co_await Seconds(PlayingTime());
  for (const auto& system : systems) system->Stop();
  // Stopped systems may still have particles in the air, so the longest lifetime is waited out.
  // With lifetimes of 1 and 3 seconds, that is 3.
  co_await Seconds(m_MaxLifetime);
  Pool::Despawn(node);
}

}  // namespace Match3
