/*
 * Binds the comet's trail, pace and two vertical eases to content; the code that flies it reads
 * them from the public fields.
 */
#include "match3/view/powerups/CreatePowerUpTrailComponent.h"

#include "engine/render/Trail.h"

namespace Match3 {

ENGINE_COMPONENT(CreatePowerUpTrailComponent);

void CreatePowerUpTrailComponent::Fields(engine::Archive& a) {
  a("trailRenderer", trailRenderer);
  a("speed", speed);
  a("durationBetween", durationBetween);
  a("waitDuration", waitDuration);
  a("yEase1", yEase1);
  a("yEase2", yEase2);
}

}  // namespace Match3
