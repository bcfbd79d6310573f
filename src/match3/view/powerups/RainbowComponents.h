#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Trail;
}  // namespace engine

namespace Match3 {

// The pace of one beam from a rainbow to a square that it has chosen.
class RainbowTrailAnimationComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Trail> trailRenderer;
  float trailVelocity = 10;  // squares a second
  float randomDelayMin = 0.1f;
  float randomDelayMax = 1;
  float destroyDelay = 0.5f;  // after it has arrived, for its trail to fade
};

// Keeps a rainbow spinning for as long as it is shown.
class RainbowRotationComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

 private:
  void OnEnable() override;
  void OnDisable() override;

  engine::Ref<engine::Animator> animator;
};

}  // namespace Match3
