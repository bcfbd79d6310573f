#pragma once

#include "engine/scene/Component.h"

namespace Match3 {

// Plays the particles on and below a pooled effect for a while, lets them fade and returns it to its pool.
class ParticleSystemDespawner : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 protected:
  virtual float PlayingTime() const;

 private:
  void OnEnable() override { Run(PlayOut()); }
  engine::Routine PlayOut();

  float minDuration = 8;
  float maxDuration = 10;
  float m_MaxLifetime = 0;
};

}  // namespace Match3
