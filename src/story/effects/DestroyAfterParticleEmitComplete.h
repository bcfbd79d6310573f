#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace quimbrell {

// Removes a one-shot map animation once it is over: after its duration, or, without one, once its
// particles are gone. Then it reports.
class DestroyAfterParticleEmitComplete : public engine::Component {
 public:
  void SetDuration(float seconds) { duration = seconds; }

  std::function<void()> OnComplete;

 private:
  void OnAwake() override;
  void OnUpdate() override;

  engine::Ref<engine::ParticleSystem> particles;
  float duration = 0;
  float playTime = 0;
  bool done = false;
};

}  // namespace quimbrell
