/*
 * Lists the stored fields of a rainbow's beam and ties an animator to the component that spins it:
 * enabling or disabling that component switches the animator the same way, so callers never handle
 * the animator themselves.
 */
#include "match3/view/powerups/RainbowComponents.h"

#include "engine/animation/Animator.h"
#include "engine/render/Trail.h"

namespace Match3 {

ENGINE_COMPONENT(RainbowTrailAnimationComponent);
ENGINE_COMPONENT(RainbowRotationComponent);

void RainbowTrailAnimationComponent::Fields(engine::Archive& a) {
  a("trailRenderer", trailRenderer);
  a("trailVelocity", trailVelocity);
  a("randomDelayMin", randomDelayMin);
  a("randomDelayMax", randomDelayMax);
  a("destroyDelay", destroyDelay);
}

void RainbowRotationComponent::Fields(engine::Archive& a) { a("animator", animator); }

void RainbowRotationComponent::OnEnable() { animator->SetEnabled(true); }

void RainbowRotationComponent::OnDisable() { animator->SetEnabled(false); }

}  // namespace Match3
