#pragma once

#include "engine/animation/Curve.h"
#include "engine/scene/Component.h"

namespace engine {
class Trail;
}

namespace Match3 {

// The comet that carries a remaining move to the board in a won level's bonus.
class CreatePowerUpTrailComponent : public engine::Component {
 public:
  void Fields(engine::Archive& a) override;

  engine::Ref<engine::Trail> trailRenderer;
  float speed = 20;               // squares a second
  float durationBetween = 0.25f;  // two comets
  float waitDuration = 1;         // from its arrival until it is put away
  // Each comet moves vertically by one of the two.
  engine::Ease yEase1 = engine::Ease::InSine;
  engine::Ease yEase2 = engine::Ease::OutSine;
};

}  // namespace Match3
