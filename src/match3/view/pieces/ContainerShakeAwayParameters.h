#pragma once

#include "engine/animation/Curve.h"
#include "engine/signals/Event.h"

namespace Match3 {

// How a shock wave moves the pieces that it passes.
struct ContainerShakeAwayParameters {
  void Fields(engine::Archive& a);

  float timeDelayParameter = 10;  // the wave's speed, in squares a second
  float diffParameterA = 2.25f;   // the exponent by which it dies away with distance
  float diffParameterB = 2;       // divides the displacement
  float firstEaseTime = 0.2f;     // out
  engine::Ease firstEaseType = engine::Ease::OutBack;
  float secondEaseTime = 0.15f;  // and back
  engine::Ease secondEaseType = engine::Ease::InSine;
};

using WaveAction = engine::Action<const ContainerShakeAwayParameters&>;

}  // namespace Match3
