#pragma once

#include "match3/model/Vocabulary.h"
#include "match3/view/common/AnimationCompleteComponent.h"
#include "match3/view/common/Effects.h"

// The components of the small effects that go with a drop.
namespace Match3 {

// The burst of a destroyed fruit.
class DropColorParticleComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  // Anything but the six colours leaves it as it is.
  void SetColor(DropType type);

 private:
  ParticleSystems particleSystemsToColor;
  std::array<engine::Color, 6> colors;
};

// The streak behind a drop that merges into a power-up.
class DropMergeAnimationComponent : public AnimationCompleteComponent {
 public:
  void Fields(engine::Archive& a) override;

  void RotateParticles(int degree) { SetStartRotation(particleSystemsToRotate, degree); }

  engine::Ref<engine::Animator> animator;

 private:
  ParticleSystems particleSystemsToRotate;
};

// The swish of a swap.
class DropSwapParticleComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  void Rotate(int degree) { SetStartRotation(particleSystemsToRotate, degree); }

 private:
  ParticleSystems particleSystemsToRotate;
};

}  // namespace Match3
