/*
 * Writes the curve's value on each update as the alpha of the drawable found on waking, between
 * 0.4 and 1 by default.
 */
#include "core/tweens/SpriteAlphaAnimator.h"

#include "engine/render/Visual.h"

namespace quimbrell {

ENGINE_COMPONENT(SpriteAlphaAnimator);

void SpriteAlphaAnimator::OnAwake() {
  imageToAnimate = node->Get<engine::Drawable>();
  UseDefaultCurve(0.4f);
}

void SpriteAlphaAnimator::OnUpdate() { imageToAnimate->color = engine::Color().WithAlpha(CurrentValue()); }

void SpriteAlphaAnimator::Reset() { imageToAnimate->color = {}; }

}  // namespace quimbrell
