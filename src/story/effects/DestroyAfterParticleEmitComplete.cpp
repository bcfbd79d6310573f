/*
 * Each frame either runs the clock up to the duration or polls the particles, then destroys the
 * node and runs the completion once.
 */
#include "story/effects/DestroyAfterParticleEmitComplete.h"

#include "engine/Engine.h"
#include "engine/base/Time.h"
#include "engine/render/ParticleSystem.h"

namespace quimbrell {

ENGINE_COMPONENT(DestroyAfterParticleEmitComplete);

void DestroyAfterParticleEmitComplete::OnAwake() {
  particles = node->GetInChildren<engine::ParticleSystem>(true);
}

void DestroyAfterParticleEmitComplete::OnUpdate() {
  if (done) return;
  if (duration > 0) {
    // The update that reaches the duration still returns, so the end comes one update later.
    if (playTime < duration) {
      playTime += engine::Time::Delta();
      return;
    }
  } else if (particles && particles->IsAlive()) {
    return;
  }
  done = true;
  node->Destroy();
  if (auto complete = std::exchange(OnComplete, nullptr)) complete();
}

}  // namespace quimbrell
